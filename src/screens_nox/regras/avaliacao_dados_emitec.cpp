/*
 * Turns a snapshot of the Emitec controller into report content. de copies the controller's fields
 * and its no-injection flag. gerarTabela lays out one row per status bit plus the dosed quantity.
 * conclusion builds the verdict from the same DataControlEmitec::quantidadeAprovada check the
 * table uses. Every field is a const copy, so the report keeps what was current when it was built.
 */
#include "screens_nox/regras/avaliacao_dados_emitec.h"

#include "comum/all_texts.h"
#include "comum/texto_decimal.h"
#include "screens_nox/regras/data_control_emitec.h"
#include "screens_nox/regras/textos_avaliacao.h"

using textosAvaliacao::onOff;

AvaliacaoDadosEmitec::AvaliacaoDadosEmitec(QString statusText, double injectedQuantity, bool dosage, bool injecting,
                                           bool pressure, bool semInjecaoNoPeriodo)
    : statusText(std::move(statusText)), injectedQuantity(injectedQuantity), dosage(dosage), injecting(injecting),
      pressure(pressure), semInjecaoNoPeriodo(semInjecaoNoPeriodo)
{
}

AvaliacaoDadosEmitec AvaliacaoDadosEmitec::de(const DataControlEmitec &d)
{
    // periodoSemInjecao is read now, so a dosing period still running is reported as false.
    return AvaliacaoDadosEmitec(d.statusText, d.injectedQuantity, d.dosage, d.injecting, d.pressure,
                                d.periodoSemInjecao());
}

QString AvaliacaoDadosEmitec::avaliarSonda() const
{
    // The bounds are inclusive: 104 and 156 pass, while 103.9 or a NaN quantity fail.
    if (!DataControlEmitec::quantidadeAprovada(injectedQuantity))
        return tr_(QStringLiteral("reprovadopor")) + tr_(QStringLiteral("valorinjetadoforaesperado"));
    return tr_(QStringLiteral("aprovado"));
}

QString AvaliacaoDadosEmitec::conclusion() const
{
    if (!semInjecaoNoPeriodo)
        return avaliarSonda();
    // The remark is added after the verdict and never replaces it, so an in-range quantity still
    // reads as approved, with the remark on the next line.
    return avaliarSonda() + QStringLiteral(". \r\n") + tr_(QStringLiteral("periodosemdosagem"));
}

TabelaRelatorio AvaliacaoDadosEmitec::gerarTabela() const
{
    const QString traco = QStringLiteral("-");
    const QString on = QStringLiteral("ON");
    // Rows follow the header as label, value read, expected, verdict. Only the quantity row is
    // judged; the bit rows carry a dash in the verdict column.
    return {
        textosAvaliacao::cabecalho(),
        {tr_(QStringLiteral("dosagem")), onOff(dosage), on, traco},
        {tr_(QStringLiteral("statusdosagem")), statusText, tr_(QStringLiteral("prontoprainjetar")), traco},
        {tr_(QStringLiteral("injetando")), onOff(injecting), on, traco},
        {tr_(QStringLiteral("pressao")), onOff(pressure), on, traco},
        {tr_(QStringLiteral("valordosado")), ombrelux::textoDecimal(injectedQuantity),
         tr_(QStringLiteral("valoresperadodosagem")),
         tr_(DataControlEmitec::quantidadeAprovada(injectedQuantity) ? QStringLiteral("aprovado")
                                                                      : QStringLiteral("reprovado"))},
    };
}

QHash<QString, QString> AvaliacaoDadosEmitec::unidadesValorLido() const
{
    // Keyed by the translated label, so it matches the first cell of the quantity row as
    // gerarTabela writes it.
    return {{tr_(QStringLiteral("valordosado")), QStringLiteral("ml")}};
}
