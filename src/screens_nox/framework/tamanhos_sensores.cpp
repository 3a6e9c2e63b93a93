/*
 * Picks one of four fixed sets of panel and font sizes by window height, so each height band gives
 * every screen the same sizes.
 */
#include "screens_nox/framework/tamanhos_sensores.h"

TamanhosSensores tamanhosSensores(int h)
{
    TamanhosSensores t{};
    // Bands: below 450, 450 to 605, 606 to 750, above 750. For example, a height of 605 takes the
    // second set and 606 the third.
    if (h < 450)
        t = {.larguraColuna = 200, .fonteValor = 12, .fonteRotulo = 9, .fonteFaixa = 10, .alturaBotao = 28,
             .fonteBotao = 10, .fonteLinhaInferior = 10, .fonteTitulo = 11};
    else if (h <= 605)
        t = {.larguraColuna = 230, .fonteValor = 14, .fonteRotulo = 11, .fonteFaixa = 12, .alturaBotao = 34,
             .fonteBotao = 12, .fonteLinhaInferior = 12, .fonteTitulo = 13};
    else if (h <= 750)
        t = {.larguraColuna = 290, .fonteValor = 18, .fonteRotulo = 13, .fonteFaixa = 14, .alturaBotao = 42,
             .fonteBotao = 14, .fonteLinhaInferior = 13, .fonteTitulo = 15};
    else
        t = {.larguraColuna = 320, .fonteValor = 22, .fonteRotulo = 15, .fonteFaixa = 16, .alturaBotao = 46,
             .fonteBotao = 16, .fonteLinhaInferior = 14, .fonteTitulo = 17};
    return t;
}
