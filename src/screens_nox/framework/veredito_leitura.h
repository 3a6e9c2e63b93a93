#pragma once
// The verdict band's texts and colours as the test screens share them: a
// judged reading is "aprovado" in green or "reprovado" in red; before a
// reading has started the band says "semleitura" in the unjudged grey and
// its button "iniciar", after it "gerarrelatorio".
#include "comum/all_texts.h"
#include "comum/tema.h"
#include "screens_nox/regras/textos_avaliacao.h"

#include <QColor>
#include <QString>

// A theme colour (ARGB) as a QColor.
inline QColor cor(quint32 argb)
{
    return QColor::fromRgba(argb);
}

namespace veredito {

inline QColor corJulgada(bool aprovado)
{
    return cor(aprovado ? cores::aprovado : cores::reprovado);
}

inline QString textoBotao(bool leituraIniciada)
{
    return tr_(leituraIniciada ? QStringLiteral("gerarrelatorio") : QStringLiteral("iniciar"));
}

inline QString textoLeitura(bool leituraIniciada, bool aprovado)
{
    return leituraIniciada ? textosAvaliacao::veredito(aprovado) : tr_(QStringLiteral("semleitura"));
}

inline QColor corLeitura(bool leituraIniciada, bool aprovado)
{
    return leituraIniciada ? corJulgada(aprovado) : cor(cores::naoJulgado);
}

} // namespace veredito
