/*
 * Evaluates the ammonia sensor from the last NH3 and NO2 readings and the heater and voltage
 * flags, copied by de at the moment of the report. avaliarSonda lists one fault text per failing
 * check for textosAvaliacao::conclusao. gerarTabela shows the same four checks as rows beneath the
 * shared header.
 */
#include "screens_nox/regras/avaliacao_dados_amonia.h"

#include "comum/all_texts.h"
#include "comum/texto_decimal.h"
#include "screens_nox/regras/data_control_nh3.h"
#include "screens_nox/regras/textos_avaliacao.h"

using textosAvaliacao::onOff;
using textosAvaliacao::veredito;

AvaliacaoDadosAmonia::AvaliacaoDadosAmonia(double nh3_, double no2_, bool aquecedorOk_, bool tensaoOk_)
    : nh3(nh3_), no2(no2_), aquecedorOk(aquecedorOk_), tensaoOk(tensaoOk_)
{
}

AvaliacaoDadosAmonia AvaliacaoDadosAmonia::de(const DataControlNH3 &d)
{
    return AvaliacaoDadosAmonia(d.lastNH3, d.lastNO2, d.aquecedorOk(), d.tensaoOk());
}

QString AvaliacaoDadosAmonia::conclusion() const
{
    return avaliarSonda();
}

QString AvaliacaoDadosAmonia::avaliarSonda() const
{
    QStringList falhas;
    // Any non-zero reading, however small (e.g. 0.1), is a fault; the comparison is exact, with no
    // tolerance.
    if (nh3 != 0.0)
        falhas << tr_(QStringLiteral("nh3elevado"));
    if (no2 != 0.0)
        falhas << tr_(QStringLiteral("no2elevado"));
    if (!aquecedorOk)
        falhas << tr_(QStringLiteral("falhaaquecedor"));
    if (!tensaoOk)
        falhas << tr_(QStringLiteral("falhatensao"));
    return textosAvaliacao::conclusao(falhas);
}

TabelaRelatorio AvaliacaoDadosAmonia::gerarTabela() const
{
    // The expected column for both gases shows the fixed text "0.0".
    const QString zero = QStringLiteral("0.0");
    const QString on = QStringLiteral("ON");
    TabelaRelatorio t;
    t << textosAvaliacao::cabecalho();
    // The verdict passes only on exactly 0.0, the same test avaliarSonda applies.
    t << QStringList{QStringLiteral("NH3"), ombrelux::textoDecimal(nh3), zero, veredito(nh3 == 0.0)};
    t << QStringList{QStringLiteral("NO2"), ombrelux::textoDecimal(no2), zero, veredito(no2 == 0.0)};
    t << QStringList{tr_(QStringLiteral("statusaquecedor")), onOff(aquecedorOk), on, veredito(aquecedorOk)};
    t << QStringList{tr_(QStringLiteral("statustensao")), onOff(tensaoOk), on, veredito(tensaoOk)};
    return t;
}

QHash<QString, QString> AvaliacaoDadosAmonia::unidadesValorLido() const
{
    // Both gases are in ppm; the heater and voltage rows have no unit.
    return {{QStringLiteral("NH3"), QStringLiteral("ppm")}, {QStringLiteral("NO2"), QStringLiteral("ppm")}};
}
