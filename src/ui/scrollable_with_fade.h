#pragma once
// A vertical scroll view whose edges fade into white where more content lies
// beyond them: the top edge once the content is scrolled more than 5 pixels
// down, the bottom edge while its end is more than 5 pixels away. The fades
// are drawn over the view and let every pointer event through to it.
#include <QWidget>

class QScrollArea;

class ScrollableWithFade : public QWidget {
    Q_OBJECT
public:
    static constexpr int alturaGradiente = 20;
    static constexpr int limiar = 5;
    static constexpr int margem = 8;

    // Takes `conteudo` into the view.
    explicit ScrollableWithFade(QWidget *conteudo, QWidget *parent = nullptr);

    QScrollArea *area() const { return m_area; }
    QWidget *gradienteTopo() const { return m_topo; }
    QWidget *gradienteBase() const { return m_base; }
    bool topoVisivel() const { return m_mostrarTopo; }
    bool baseVisivel() const { return m_mostrarBase; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void _recalcular();
    void _posicionar();

    QScrollArea *m_area;
    QWidget *m_topo;
    QWidget *m_base;
    // Before the first scroll: no top fade, a bottom one.
    bool m_mostrarTopo = false;
    bool m_mostrarBase = true;
};
