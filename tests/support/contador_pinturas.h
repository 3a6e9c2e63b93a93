#pragma once
// What a redraw really costs on screen: the paint events each widget receives
// while the counter lives (and the pixels they cover), and the layout
// requests posted to any widget. Runs the posted repaints with processar().
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

class ContadorPinturas : public QObject {
public:
    ContadorPinturas() { qApp->installEventFilter(this); }
    ~ContadorPinturas() override { qApp->removeEventFilter(this); }

    int pinturas(const QObject *w) const { return m_pinturas.value(w); }
    // Pixels the widget's paint events covered, in all.
    qint64 area(const QObject *w) const { return m_area.value(w); }
    // Layout requests posted to any widget (a re-layout of its part of the screen).
    int pedidosLayout() const { return m_layout; }
    void zerar()
    {
        m_pinturas.clear();
        m_area.clear();
        m_layout = 0;
    }

    // Lets what the redraw posted happen: re-layouts, then repaints.
    static void processar()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // What the window shows now, as its backing store holds it: the sum of
    // every partial repaint, not a drawing made afresh for the test.
    static QImage naTela(QWidget *w)
    {
        return w->screen()->grabWindow(w->window()->winId()).toImage().convertToFormat(QImage::Format_RGB32)
            .copy(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()));
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            ++m_pinturas[o];
            for (const QRect &r : static_cast<QPaintEvent *>(e)->region())
                m_area[o] += qint64(r.width()) * r.height();
        } else if (e->type() == QEvent::LayoutRequest) {
            ++m_layout;
        }
        return false;
    }

private:
    QHash<const QObject *, int> m_pinturas;
    QHash<const QObject *, qint64> m_area;
    int m_layout = 0;
};
