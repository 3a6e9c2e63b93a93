#pragma once
// Panel and font sizes of the NOx probe screen, stepping with the window height.

struct TamanhosSonda {
    int larguraColuna;  // the left data column
    int fonteValor;     // NOx and O2 values
    int fonteRotulo;    // labels and units of the readings, status lines
    int fonteFaixa;     // the verdict band
    int alturaBotao;    // start / cancel / report
    int fonteBotao;
    int fonteLinhaInferior; // progress text and switch labels
};

TamanhosSonda tamanhosSonda(int alturaJanela);
