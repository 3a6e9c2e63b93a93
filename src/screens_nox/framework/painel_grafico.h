#pragma once
// The chart panel of a test screen: the live chart in a white, rounded frame,
// with, where the screen has them, the zoom hint and a layer over the panel
// that turns a double click (or Enter / Space once focused) into an axis step,
// and an information button at the bottom left. The panel keeps what the
// technician chose of the chart: the left axis's top and, through the series
// switches (wherever the screen places them), which series are drawn.
#include <QAbstractButton>
#include <QFrame>
#include <QList>

class BLineChart;
class ChaveAlternancia;
class QLabel;
class QPushButton;

// Transparent over the whole panel (an outline only while it has the
// keyboard); a single click does nothing.
class CamadaToque : public QAbstractButton {
    Q_OBJECT
public:
    explicit CamadaToque(QWidget *parent = nullptr);

signals:
    void duploToque();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

class PainelGrafico : public QFrame {
    Q_OBJECT
public:
    struct Opcoes {
        QString dicaZoom;       // e.g. "Zoom NOx  2x"; empty: no hint and no axis steps
        bool botaoInfo = false; // the information button at the bottom left
        // The left axis's tops a double tap steps through, round again after
        // the last; the first is the start.
        QList<int> degrausEixo;
    };
    // A NOx chart's: the zoom hint and the steps 3600, 1000, 200, 20 ppm.
    static Opcoes zoomNOx(bool botaoInfo = false);

    explicit PainelGrafico(const Opcoes &opcoes, QWidget *parent = nullptr);

    // The left axis's top now (0 for a panel without steps).
    int maximoEixo() const { return m_degraus.isEmpty() ? 0 : m_degraus.at(m_degrau); }
    // The next step (what a double tap does).
    void passoEixo();

    // A switch for the chart's next series (in the order the switches are
    // made or bound), in that series' colour, on at start; the screen places it.
    ChaveAlternancia *novaChave(const QString &rotulo);
    // A switch the screen built its own way, bound to the next series.
    void vincularChave(QAbstractButton *chave);
    // The series at position i is drawn (true for a series without a switch).
    bool serieVisivel(int i) const;
    // The type size of the switches made here.
    void aplicarFonteChaves(int pontos);

    BLineChart *grafico() const { return m_grafico; }
    QLabel *dicaZoom() const { return m_dicaZoom; }
    CamadaToque *camadaToque() const { return m_camada; }
    QPushButton *botaoInfo() const { return m_info; }
    void definirTextoInfo(const QString &texto);

signals:
    void duploToque();
    void infoPressionado();
    // An axis step or a switch toggled: the screen redraws.
    void alterado();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    BLineChart *m_grafico;
    QLabel *m_dicaZoom = nullptr;
    CamadaToque *m_camada = nullptr;
    QPushButton *m_info = nullptr;
    QList<int> m_degraus;
    int m_degrau = 0;
    QList<QAbstractButton *> m_chaves;
    QList<ChaveAlternancia *> m_chavesFeitas;
};
