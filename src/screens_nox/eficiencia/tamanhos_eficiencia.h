#pragma once
// Panel and font sizes of the catalytic efficiency screen, stepping with the
// window height.
#include <QSize>

struct TamanhosEficiencia {
    int larguraColuna; // the left data column
    int alturaColuna;
    int fonteValor;    // readings in the data panels
    int fonteRotulo;   // their labels and units
    int fonteFaixa;    // the verdict band
    int alturaBotao;   // start / report
    int fonteBotao;
    int fonteVeiculo;  // the vehicle's name over the view
    int fonteChaves;   // the switches' labels
    bool abreviarEficiencia; // "Efic.:" instead of "Eficiência:"
    bool empilharLinhas; // the narrow column: NOx and temperature labels above their values
};

TamanhosEficiencia tamanhosEficiencia(int alturaJanela);
