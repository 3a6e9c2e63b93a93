/*
 * Maps a window height to the probe screen's column width and its font and button sizes, through
 * two separate sets of height thresholds.
 */
#include "screens_nox/nova_telaTesteSonda/tamanhos_sonda.h"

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
        t.fonteValor = 14;
        t.fonteRotulo = 10;
        t.fonteFaixa = 11;
        t.alturaBotao = 30;
        t.fonteBotao = 11;
        t.fonteLinhaInferior = 10;
    } else if (h <= 605) {
        t.fonteValor = 18;
        t.fonteRotulo = 12;
        t.fonteFaixa = 13;
        t.alturaBotao = 36;
        t.fonteBotao = 13;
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
