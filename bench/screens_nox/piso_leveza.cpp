// The floor the test screens' streaming cost is compared with: a minimal Qt
// Widgets program that, at the equipment's rate, updates five value labels
// and redraws a 100-point two-series anti-aliased line chart, the way a
// plain program would (the whole chart drawn afresh on each new point), in a
// frameless window of the given size at the top-left corner of the display.
// It measures itself as the screen harness does: the process's CPU time over
// N seconds of wall time, once settled.
//
//   piso_leveza [--tamanho WxH] [--segundos N] [--hz 10]
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <sys/resource.h>

namespace {

double cpuSegundos()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_utime.tv_sec + r.ru_utime.tv_usec / 1e6 + r.ru_stime.tv_sec + r.ru_stime.tv_usec / 1e6;
}

constexpr int kPontos = 100;

class Grafico : public QWidget {
public:
    void acrescentar(double a, double b)
    {
        m_a.push_back(a);
        m_b.push_back(b);
        if (int(m_a.size()) > kPontos) {
            m_a.pop_front();
            m_b.pop_front();
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        const QRectF area = QRectF(rect()).adjusted(40, 10, -10, -30);
        p.setPen(QPen(QColor(220, 220, 220), 1));
        for (int i = 0; i <= 5; ++i) {
            const double y = area.top() + area.height() * i / 5.0;
            p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
            p.drawText(QRectF(0, y - 8, 36, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(100 - 20 * i));
        }
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(area);
        serie(p, area, m_a, QColor(33, 150, 243));
        serie(p, area, m_b, QColor(244, 67, 54));
    }

private:
    static void serie(QPainter &p, const QRectF &area, const std::deque<double> &v, const QColor &cor)
    {
        QPolygonF linha;
        linha.reserve(int(v.size()));
        for (size_t i = 0; i < v.size(); ++i)
            linha << QPointF(area.left() + area.width() * double(i) / (kPontos - 1),
                             area.bottom() - area.height() * v[i] / 100.0);
        p.setPen(QPen(cor, 2));
        p.drawPolyline(linha);
    }
    std::deque<double> m_a, m_b;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{"tamanho", "window size", "WxH", "1280x720"},
                  {"segundos", "span measured", "n", "60"},
                  {"hz", "new values per second", "n", "10"}});
    p.process(app);
    const QStringList lxa = p.value("tamanho").split('x');
    const QSize tamanho(lxa.value(0).toInt(), lxa.value(1).toInt());
    const int segundos = p.value("segundos").toInt();
    const int hz = std::max(1, p.value("hz").toInt());

    QWidget janela(nullptr, Qt::FramelessWindowHint);
    janela.setGeometry(0, 0, tamanho.width(), tamanho.height());
    auto *coluna = new QVBoxLayout(&janela);
    auto *linha = new QHBoxLayout;
    std::array<QLabel *, 5> rotulos{};
    for (auto &r : rotulos) {
        r = new QLabel(QStringLiteral("0.0"));
        linha->addWidget(r);
    }
    coluna->addLayout(linha);
    auto *grafico = new Grafico;
    coluna->addWidget(grafico, 1);
    janela.show();

    int n = 0;
    QTimer chegada;
    chegada.setInterval(1000 / hz);
    QObject::connect(&chegada, &QTimer::timeout, [&] {
        ++n;
        const double a = 50 + 30 * std::sin(n / 10.0);
        const double b = 40 + 20 * std::cos(n / 7.0);
        for (size_t i = 0; i < rotulos.size(); ++i)
            rotulos[i]->setText(QString::number(a + double(i) * b / 10.0, 'f', 1));
        grafico->acrescentar(a, b);
    });
    chegada.start();

    // As the harness: settle first (the chart fills up), then measure.
    QElapsedTimer parede;
    double cpuInicio = 0;
    QTimer::singleShot(2700, &app, [&] {
        cpuInicio = cpuSegundos();
        parede.start();
        QTimer::singleShot(segundos * 1000, &app, [&] {
            const double cpu = cpuSegundos() - cpuInicio;
            const double s = parede.elapsed() / 1000.0;
            std::fprintf(stderr, "piso: cpu %.2f s em %.2f s de parede: %.2f %%\n", cpu, s, 100.0 * cpu / s);
            app.quit();
        });
    });
    return app.exec();
}
