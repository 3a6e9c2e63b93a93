/*
 * Builds and sizes the layout that the sensor screens share. montar fills every pointer in the
 * LayoutSensor it returns, and aplicarTamanhos dereferences them, so montar must run first.
 * aplicarTamanhos reads the sizes for the window's height, applies them to the column, the
 * readings, the verdict panel and the chart's switches, and returns them.
 */
#include "screens_nox/framework/layout_sensor.h"

#include "comum/tema.h"
#include "screens_nox/framework/painel_grafico.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/framework/tela_veredito_ao_vivo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

LayoutSensor LayoutSensor::montar(TelaVereditoAoVivo &tela, const QString &nome,
                                  const QList<ContainerLinhasLeitura::Linha> &linhas, QWidget *painel)
{
    LayoutSensor l;
    tela.pintarConteudo(nome, QColor::fromRgba(globlalParametros::corGeral()));
    auto *principal = new QHBoxLayout(tela.conteudo());
    principal->setContentsMargins(8, 8, 8, 6);
    principal->setSpacing(8);

    l.coluna = new QWidget;
    auto *col = new QVBoxLayout(l.coluna);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    l.leitura = new ContainerLinhasLeitura(linhas);
    col->addWidget(l.leitura);
    col->addWidget(painel);
    // The stretch pushes the verdict panel to the bottom of the column, whatever heights the
    // readings and the screen's panel take.
    col->addStretch(1);
    col->addWidget(tela.painelVeredito());
    principal->addWidget(l.coluna);

    l.direita = new QVBoxLayout;
    l.direita->setSpacing(6);
    // Empty options give no zoom hint, no info button and no axis steps, so this chart's
    // maximoEixo stays 0.
    l.grafico = new PainelGrafico({});
    l.direita->addWidget(l.grafico, 1);
    // Stretch 1 gives the right side all the width left over by the fixed-width column.
    principal->addLayout(l.direita, 1);
    QObject::connect(l.grafico, &PainelGrafico::alterado, &tela, &TelaVereditoAoVivo::atualizar);
    return l;
}

TamanhosSensores LayoutSensor::aplicarTamanhos(TelaVereditoAoVivo &tela, int alturaJanela) const
{
    const TamanhosSensores t = tamanhosSensores(alturaJanela);
    coluna->setFixedWidth(t.larguraColuna);
    leitura->aplicarTamanhos(t.fonteValor, t.fonteRotulo);
    // The button is 16 less than the column: a column of 300 gives a button 284 wide.
    tela.painelVeredito()->aplicarTamanhos({.fonteFaixa = t.fonteFaixa,
                                           .alturaBotao = t.alturaBotao,
                                           .fonteBotao = t.fonteBotao,
                                           .larguraBotao = t.larguraColuna - 16});
    grafico->aplicarFonteChaves(t.fonteLinhaInferior);
    return t;
}
