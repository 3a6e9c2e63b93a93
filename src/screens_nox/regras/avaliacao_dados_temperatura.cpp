/*
 * Records the exhaust temperature sensors. gerarTabela writes one row per sensor of the held
 * LeiturasTemperatura copy. conclusion counts the sensors that are present against the total.
 */
#include "screens_nox/regras/avaliacao_dados_temperatura.h"

#include "comum/all_texts.h"
#include "comum/texto_decimal.h"
#include "screens_nox/regras/textos_avaliacao.h"

TabelaRelatorio AvaliacaoDadosTemperatura::gerarTabela() const
{
    TabelaRelatorio t;
    t << textosAvaliacao::cabecalhoRegistro();
    for (int i = 0; i < LeiturasTemperatura::sensores; ++i) {
        const LeiturasTemperatura::Sensor &s = leituras.sensor(i);
        QString valor;
        // "Not heard" is tested before on/off, so a sensor whose key never came shows no reading
        // whatever its stored state.
        if (!leituras.ouvido(i))
            valor = tr_(QStringLiteral("semleitura"));
        else if (!s.on)
            valor = tr_(QStringLiteral("naopresente"));
        else
            valor = ombrelux::textoDecimal(s.temperatura) + QStringLiteral(" °C");
        // Labels number sensors from 1, so index 0 prints as sensor 1.
        t << QStringList{tr_(QStringLiteral("exau")).arg(i + 1), valor};
    }
    return t;
}

int AvaliacaoDadosTemperatura::presentes() const
{
    int n = 0;
    // Uses the same test as the table's temperature rows, so the count equals the number of those
    // rows.
    for (int i = 0; i < LeiturasTemperatura::sensores; ++i)
        if (leituras.ouvido(i) && leituras.sensor(i).on)
            ++n;
    return n;
}

QString AvaliacaoDadosTemperatura::conclusion() const
{
    return textosAvaliacao::conclusaoRegistro(
        tr_(QStringLiteral("resumotemperatura")).arg(presentes()).arg(LeiturasTemperatura::sensores));
}
