/*
 * Evaluates the NOx probe from a snapshot of the data controller taken by de. conclusion hands off
 * to avaliarSonda, which adds one translated fault text for each failing check and passes that
 * list to textosAvaliacao::conclusao. gerarTabela builds the report rows after the shared header,
 * each as name, value read, expected value and verdict. The O2 row turns into dashes when there is
 * no O2 sensor. unidadesValorLido supplies the units for the rows that hold a numeric reading.
 */
#include "screens_nox/regras/avaliacao_dados.h"

#include "comum/all_texts.h"
#include "comum/texto_decimal.h"
#include "screens_nox/regras/data_control_nox.h"
#include "screens_nox/regras/textos_avaliacao.h"

using textosAvaliacao::onOff;
using textosAvaliacao::veredito;

AvaliacaoDados::AvaliacaoDados(int nox_, double o2_, bool noxStatusOk_, bool o2StatusOk_, bool aquecedorOk_,
                               bool tensaoOk_, bool semSensorO2_)
    : nox(nox_), o2(o2_), noxStatusOk(noxStatusOk_), o2StatusOk(o2StatusOk_), aquecedorOk(aquecedorOk_),
      tensaoOk(tensaoOk_), semSensorO2(semSensorO2_)
{
}

AvaliacaoDados AvaliacaoDados::de(DataControlNOx &d)
{
    return AvaliacaoDados(d.getNOxValue(), d.lastO2, d.noxStatusOk, d.o2StatusOk, d.aquecedorOk, d.tensaoOk,
                          d.semSensorO2);
}

QString AvaliacaoDados::conclusion() const
{
    return avaliarSonda();
}

QString AvaliacaoDados::avaliarSonda() const
{
    QStringList falhas;
    // The boundary matches the table's verdict (nox < noxLimite): a value equal to the limit
    // already counts as elevated.
    if (nox >= DataControlNOx::noxLimite)
        falhas << tr_(QStringLiteral("noxelevado"));
    // O2 is judged only when a sensor is present. An out-of-range value below o2Minimo is reported
    // as low; any other out-of-range value is reported as high.
    if (!semSensorO2 && !DataControlNOx::o2DentroDaFaixa(o2))
        falhas << tr_(o2 < DataControlNOx::o2Minimo ? QStringLiteral("o2baixo") : QStringLiteral("o2elevado"));
    if (!noxStatusOk)
        falhas << tr_(QStringLiteral("falhanox"));
    if (!o2StatusOk)
        falhas << tr_(QStringLiteral("falhao2"));
    if (!aquecedorOk)
        falhas << tr_(QStringLiteral("falhaaquecedor"));
    if (!tensaoOk)
        falhas << tr_(QStringLiteral("falhatensao"));
    // Fault texts reach the conclusion in the order of the checks above, NOx first.
    return textosAvaliacao::conclusao(falhas);
}

TabelaRelatorio AvaliacaoDados::gerarTabela() const
{
    const QString traco = QStringLiteral("-");
    TabelaRelatorio t;
    t << textosAvaliacao::cabecalho();
    t << QStringList{QStringLiteral("NOx"), QString::number(nox), tr_(QStringLiteral("menorque40")),
                     veredito(nox < DataControlNOx::noxLimite)};
    // With no O2 sensor, the row still has four cells, the dashes taking the place of value,
    // expected and verdict, so it lines up with the other rows.
    if (semSensorO2)
        t << QStringList{tr_(QStringLiteral("semsensoro2")), traco, traco, traco};
    else
        t << QStringList{QStringLiteral("O2"), ombrelux::textoDecimal(o2), tr_(QStringLiteral("entre17e21")),
                         veredito(DataControlNOx::o2DentroDaFaixa(o2))};
    // Each status row expects "ON". onOff shows the flag read, and the verdict is that same flag.
    const QString on = QStringLiteral("ON");
    t << QStringList{tr_(QStringLiteral("statusnox")), onOff(noxStatusOk), on, veredito(noxStatusOk)};
    t << QStringList{tr_(QStringLiteral("statuso2")), onOff(o2StatusOk), on, veredito(o2StatusOk)};
    t << QStringList{tr_(QStringLiteral("statusaquecedor")), onOff(aquecedorOk), on, veredito(aquecedorOk)};
    t << QStringList{tr_(QStringLiteral("statustensao")), onOff(tensaoOk), on, veredito(tensaoOk)};
    return t;
}

QHash<QString, QString> AvaliacaoDados::unidadesValorLido() const
{
    // Keys match the first cell of the NOx and O2 rows. The status rows carry no unit.
    return {{QStringLiteral("NOx"), QStringLiteral("ppm")}, {QStringLiteral("O2"), QStringLiteral("%")}};
}
