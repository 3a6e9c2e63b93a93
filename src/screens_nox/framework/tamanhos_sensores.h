#pragma once
// Panel and font sizes of the ammonia, particulate and temperature screens,
// stepping with the window height.

struct TamanhosSensores {
    int larguraColuna;  // the left data column
    int fonteValor;     // values of the readings panel
    int fonteRotulo;    // labels, units, status lines
    int fonteFaixa;     // coloured bands (verdict, heater, voltage)
    int alturaBotao;
    int fonteBotao;
    int fonteLinhaInferior; // countdown and switch labels
    int fonteTitulo;        // the temperature columns' titles
};

TamanhosSensores tamanhosSensores(int alturaJanela);
