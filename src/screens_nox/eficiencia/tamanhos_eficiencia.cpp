#include "screens_nox/eficiencia/tamanhos_eficiencia.h"

TamanhosEficiencia tamanhosEficiencia(int h)
{
    TamanhosEficiencia t{};
    // The data column's widths and heights are the ones the workshop
    // layouts were drawn for.
    if (h <= 600)
        t.larguraColuna = 177;
    else if (h <= 650)
        t.larguraColuna = 290;
    else if (h < 749)
        t.larguraColuna = 284;
    else
        t.larguraColuna = 300;
    if (h < 450)
        t.alturaColuna = 284;
    else if (h <= 600)
        t.alturaColuna = 385;
    else if (h <= 650)
        t.alturaColuna = 515;
    else if (h < 749)
        t.alturaColuna = 510;
    else
        t.alturaColuna = 590;

    t.abreviarEficiencia = h < 450;
    // "Temp. escape 1:" beside "275.0 °C" (or "NOx upstream:" beside
    // "1234 ppm") does not fit 177 px.
    t.empilharLinhas = t.larguraColuna < 200;
    if (h < 450) {
        t.fonteValor = 10;
        t.fonteRotulo = 8;
        t.fonteFaixa = 10;
        t.alturaBotao = 26;
        t.fonteBotao = 10;
        t.fonteVeiculo = 11;
        t.fonteChaves = 9;
    } else if (h <= 605) {
        // The 177 px column: "NOx depois:" beside "1234 ppm" must fit.
        t.fonteValor = 11;
        t.fonteRotulo = 9;
        t.fonteFaixa = 12;
        t.alturaBotao = 32;
        t.fonteBotao = 12;
        t.fonteVeiculo = 13;
        t.fonteChaves = 10;
    } else {
        t.fonteValor = 17;
        t.fonteRotulo = 12;
        t.fonteFaixa = 15;
        t.alturaBotao = 44;
        t.fonteBotao = 15;
        t.fonteVeiculo = 16;
        t.fonteChaves = 12;
    }
    return t;
}
