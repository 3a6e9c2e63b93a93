#include "screens_nox/sonda/tamanhos_sonda.h"

TamanhosSonda tamanhosSonda(int h)
{
    TamanhosSonda t{};
    // The data column's widths are the ones the workshop layouts were drawn for.
    if (h <= 600)
        t.larguraColuna = 191;
    else if (h <= 650)
        t.larguraColuna = 290;
    else if (h < 749)
        t.larguraColuna = 274;
    else
        t.larguraColuna = 300;

    if (h < 450) {
        t.fonteValor = 13;
        t.fonteRotulo = 9;
        t.fonteFaixa = 10;
        t.alturaBotao = 28;
        t.fonteBotao = 10;
        t.fonteLinhaInferior = 10;
    } else if (h <= 605) {
        // The 191 px column: "Status NOx:" and "Não OK" side by side, and
        // "6400 ppm" / "20.9 %", must fit without being cut.
        t.fonteValor = 16;
        t.fonteRotulo = 10;
        t.fonteFaixa = 12;
        t.alturaBotao = 34;
        t.fonteBotao = 12;
        t.fonteLinhaInferior = 12;
    } else {
        t.fonteValor = 24;
        t.fonteRotulo = 14;
        t.fonteFaixa = 15;
        t.alturaBotao = 44;
        t.fonteBotao = 15;
        t.fonteLinhaInferior = 14;
    }
    return t;
}
