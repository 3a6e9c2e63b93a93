#pragma once
// The chart panel of a test screen: the live chart in a white, rounded frame,
// with, where the screen has them, the zoom hint and a layer over the panel
// that turns a double click (or Enter / Space once focused) into an axis step,
// and an information button at the bottom left.
#include <QAbstractButton>
#include <QFrame>

class BLineChart;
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
    };

    explicit PainelGrafico(const Opcoes &opcoes, QWidget *parent = nullptr);

    BLineChart *grafico() const { return m_grafico; }
    QLabel *dicaZoom() const { return m_dicaZoom; }
    CamadaToque *camadaToque() const { return m_camada; }
    QPushButton *botaoInfo() const { return m_info; }
    void definirTextoInfo(const QString &texto);

signals:
    void duploToque();
    void infoPressionado();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    BLineChart *m_grafico;
    QLabel *m_dicaZoom = nullptr;
    CamadaToque *m_camada = nullptr;
    QPushButton *m_info = nullptr;
};
