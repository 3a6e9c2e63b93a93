#pragma once
// The chart panel of the NOx probe screen: the zoom hint, the live chart, a
// layer over the panel that turns a double click into an axis step, and the
// probe information button.
#include <QFrame>

class BLineChart;
class QLabel;
class QPushButton;

class ContainerGraficoSonda : public QFrame {
    Q_OBJECT
public:
    explicit ContainerGraficoSonda(QWidget *parent = nullptr);

    BLineChart *grafico() const { return m_grafico; }
    QPushButton *botaoInfo() const { return m_info; }
    QWidget *camadaToque() const { return m_camada; }
    void atualizarTextos();

signals:
    void duploToque();
    void infoPressionado();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    BLineChart *m_grafico;
    QLabel *m_dicaZoom;
    QPushButton *m_info;
    QWidget *m_camada;
};
