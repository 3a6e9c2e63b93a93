// Painting a live value label, as a reading repaints it 10 to 20 times a
// second: a new text from a reading that moves among a few values, painted
// by QLabel itself, and painted from its kept texts (PinturaValor); and a
// reading whose every value is new (nothing kept helps).
#include "ui/pintura_valor.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

QLabel *rotulo(bool guardando)
{
    auto *l = new QLabel(QStringLiteral("-"));
    QFont f = l->font();
    f.setPointSize(18);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->resize(120, 40);
    if (guardando)
        PinturaValor::instalar(l);
    return l;
}

void pintar(benchmark::State &estado, bool guardando, int valores)
{
    QLabel *l = rotulo(guardando);
    QImage destino(l->size(), QImage::Format_ARGB32_Premultiplied);
    int k = 0;
    for (auto _ : estado) {
        l->setText(QString::number(350.0 + (k++ % valores) * 0.5, 'f', 1));
        l->render(&destino);
    }
    benchmark::DoNotOptimize(destino.constBits());
    delete l;
}

void QLabelPoucosValores(benchmark::State &s) { pintar(s, false, 5); }
void GuardadosPoucosValores(benchmark::State &s) { pintar(s, true, 5); }
void QLabelValoresNovos(benchmark::State &s) { pintar(s, false, 1000000); }
void GuardadosValoresNovos(benchmark::State &s) { pintar(s, true, 1000000); }

} // namespace

BENCHMARK(QLabelPoucosValores);
BENCHMARK(GuardadosPoucosValores);
BENCHMARK(QLabelValoresNovos);
BENCHMARK(GuardadosValoresNovos);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
