/*
 * Judges the particulate sensor: it passes only when PM is exactly zero and no fault is flagged.
 * de copies the controller's last values. conclusion turns the two tests into a list of reasons,
 * and gerarTabela turns them into rows with a verdict each. Temperature and regeneration are kept,
 * but neither method outputs them.
 */
#include "screens_nox/regras/avaliacao_dados_particulado.h"

#include "comum/all_texts.h"
#include "comum/texto_decimal.h"
#include "screens_nox/regras/data_control_particulado.h"
#include "screens_nox/regras/textos_avaliacao.h"

using textosAvaliacao::veredito;

AvaliacaoDadosParticulado::AvaliacaoDadosParticulado(double pm_, double temperatura_, bool regenerando_,
                                                     bool falhas_)
    : pm(pm_), temperatura(temperatura_), regenerando(regenerando_), falhas(falhas_)
{
}

AvaliacaoDadosParticulado AvaliacaoDadosParticulado::de(const DataControlparticulado &d)
{
    return AvaliacaoDadosParticulado(d.lastPM, d.lastTemp, d.regenerating, d.faults);
}

QString AvaliacaoDadosParticulado::conclusion() const
{
    return avaliarSonda();
}

QString AvaliacaoDadosParticulado::avaliarSonda() const
{
    QStringList motivos;
    // The comparison is exact: any non-zero reading, even 0.001, is a reason.
    if (pm != 0.0)
        motivos << tr_(QStringLiteral("ppmdiferente"));
    if (falhas)
        motivos << tr_(QStringLiteral("sondapart"));
    // Both reasons can be listed at once, in this order.
    return textosAvaliacao::conclusao(motivos);
}

TabelaRelatorio AvaliacaoDadosParticulado::gerarTabela() const
{
    TabelaRelatorio t;
    t << textosAvaliacao::cabecalho();
    t << QStringList{QStringLiteral("PM (uA) ") + tr_(QStringLiteral("lido")), ombrelux::textoDecimal(pm),
                     QStringLiteral("0"), veredito(pm == 0.0)};
    const QString semFalhas = tr_(QStringLiteral("semfalhas"));
    t << QStringList{tr_(QStringLiteral("falhas")), falhas ? tr_(QStringLiteral("comfalhas")) : semFalhas, semFalhas,
                     veredito(!falhas)};
    return t;
}

QHash<QString, QString> AvaliacaoDadosParticulado::unidadesValorLido() const
{
    // The key repeats the PM row's label exactly, so the unit attaches to that row.
    return {{QStringLiteral("PM (uA) ") + tr_(QStringLiteral("lido")), QStringLiteral("µA")}};
}
