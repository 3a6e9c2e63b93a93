#pragma once
// The layout the sensor screens share (ammonia, particulate): over the
// theme's colour, a data column at the left (the readings' lines, a panel of
// the screen's own, the verdict panel at the bottom) and at the right the
// chart panel over the screen's footer. Panel and font sizes step with the
// window's height (tamanhosSensores).
#include "screens_nox/framework/container_linhas_leitura.h"
#include "screens_nox/framework/tamanhos_sensores.h"

class PainelGrafico;
class QVBoxLayout;
class TelaVereditoAoVivo;

struct LayoutSensor {
    QWidget *coluna = nullptr;
    ContainerLinhasLeitura *leitura = nullptr;
    PainelGrafico *grafico = nullptr;
    QVBoxLayout *direita = nullptr; // under the chart: the screen adds its footer

    // Builds it in the screen's content area (named `nome`); the chart's
    // changes (axis, switches) redraw the screen.
    static LayoutSensor montar(TelaVereditoAoVivo &tela, const QString &nome,
                               const QList<ContainerLinhasLeitura::Linha> &linhas, QWidget *painel);
    // The column, the readings, the verdict panel and the chart's switches for
    // the window's height; returns the sizes, for the screen's own panels.
    TamanhosSensores aplicarTamanhos(TelaVereditoAoVivo &tela, int alturaJanela) const;
};
