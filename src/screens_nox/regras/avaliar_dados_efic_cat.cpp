/*
 * Judges the catalytic efficiency test from values copied by de. The verdict rests on the
 * efficiency alone: in range passes, below zero or above the maximum is flagged as inconsistent,
 * and anything else as too low. The load, engine temperature and two exhaust temperatures are
 * checked only when measured; one out of range adds a remark without changing the verdict.
 * gerarTabela omits unmeasured conditions, and notaSobTabela names them.
 */
#include "screens_nox/regras/avaliar_dados_efic_cat.h"

#include "comum/all_texts.h"
#include "comum/texto_decimal.h"
#include "screens_nox/regras/textos_avaliacao.h"
#include "screens_nox/regras/data_control_nox_eficiencia.h"

using D = DataControlNOxEficienciaC;

AvaliarDadosEficCat::AvaliarDadosEficCat(int noxAntes_, int noxDepois_, int carga_, double tempMotor_,
                                         double tempEscape1_, double tempEscape2_, double eficiencia_,
                                         bool cargaPresente_, bool tempMotorPresente_, bool tempEscape1Presente_,
                                         bool tempEscape2Presente_)
    : noxAntes(noxAntes_), noxDepois(noxDepois_), carga(carga_), tempMotor(tempMotor_), tempEscape1(tempEscape1_),
      tempEscape2(tempEscape2_), eficiencia(eficiencia_), cargaPresente(cargaPresente_),
      tempMotorPresente(tempMotorPresente_), tempEscape1Presente(tempEscape1Presente_),
      tempEscape2Presente(tempEscape2Presente_)
{
}

AvaliarDadosEficCat AvaliarDadosEficCat::de(const DataControlNOxEficienciaC &d)
{
    // The efficiency is taken from the controller at this call.
    return AvaliarDadosEficCat(d.noxAntes, d.noxDepois, d.carga, d.tempMotor, d.tempEscape1, d.tempEscape2,
                               d.getEficCatValue(), d.cargaPresente, d.tempMotorPresente, d.tempEscape1Presente,
                               d.tempEscape2Presente);
}

QString AvaliarDadosEficCat::conclusion() const
{
    return avaliacaoEficiencia();
}

QString AvaliarDadosEficCat::avaliacaoEficiencia() const
{
    QStringList fora;
    // The Presente flag guards each check, so an unmeasured condition never counts as below its
    // minimum, whatever value it holds.
    if (cargaPresente && carga < D::cargaMinima)
        fora << tr_(QStringLiteral("cargabaixa"));
    if (tempMotorPresente && tempMotor < D::tempMotorMinima)
        fora << tr_(QStringLiteral("temperaturaagua"));
    if (tempEscape1Presente && tempEscape1 < D::tempEscapeMinima)
        fora << tr_(QStringLiteral("temperaturaescap"));
    if (tempEscape2Presente && tempEscape2 < D::tempEscapeMinima)
        fora << tr_(QStringLiteral("temperaturaescap2"));

    QString veredito;
    // eficienciaNaFaixa is tested first, so the inconsistent and too-low branches only see values
    // it rejects. A negative value is inconsistent; a value between zero and the maximum that is
    // out of range is too low.
    if (D::eficienciaNaFaixa(eficiencia))
        veredito = tr_(QStringLiteral("aprovado"));
    else if (eficiencia < 0.0 || eficiencia > D::eficienciaMaxima)
        veredito = tr_(QStringLiteral("reprovadopor")) + tr_(QStringLiteral("eficienciainconsistente"));
    else
        veredito = tr_(QStringLiteral("reprovadopor")) + tr_(QStringLiteral("eficienciaabaixo"));

    if (fora.isEmpty())
        return veredito;
    // With low load and a cold second exhaust, this gives the verdict, a line break, the
    // out-of-range label and then the two condition texts joined by " ; ".
    return veredito + QStringLiteral(". \r\n") + tr_(QStringLiteral("foradosparametros")) + QStringLiteral(": ")
        + fora.join(QStringLiteral(" ; "));
}

QString AvaliarDadosEficCat::notaSobTabela() const
{
    // The rows' own names, as the table would have printed them.
    QStringList faltando;
    // Uses the same keys as the table's row labels, so the note names exactly the rows gerarTabela
    // leaves out.
    if (!cargaPresente)
        faltando << tr_(QStringLiteral("carga"));
    if (!tempMotorPresente)
        faltando << tr_(QStringLiteral("temp.motor"));
    if (!tempEscape1Presente)
        faltando << tr_(QStringLiteral("tempesc1abrev"));
    if (!tempEscape2Presente)
        faltando << tr_(QStringLiteral("tempesc2abrev"));
    // Returns an empty string when all four conditions were measured.
    if (faltando.isEmpty())
        return {};
    return tr_(QStringLiteral("naomedido")) + faltando.join(QStringLiteral(", "));
}

TabelaRelatorio AvaliarDadosEficCat::gerarTabela() const
{
    const QString na = QStringLiteral("N/A");
    // Conditions are marked out of range rather than failed, in keeping with the conclusion, where
    // they do not decide the verdict.
    const auto condicao = [](bool ok) {
        return tr_(ok ? QStringLiteral("aprovado") : QStringLiteral("foradosparametros"));
    };
    TabelaRelatorio t;
    t << textosAvaliacao::cabecalho();
    // NOx readings have no expected value or verdict, hence N/A in both columns.
    t << QStringList{tr_(QStringLiteral("noxantes")), QString::number(noxAntes), na, na};
    t << QStringList{tr_(QStringLiteral("noxdepois")), QString::number(noxDepois), na, na};
    // The expected column is a translated text. The check uses D::cargaMinima with >=, the mirror
    // of the conclusion's < test, so a value equal to the minimum passes.
    if (cargaPresente)
        t << QStringList{tr_(QStringLiteral("carga")), QString::number(carga), tr_(QStringLiteral("maiorque35")),
                         condicao(carga >= D::cargaMinima)};
    if (tempMotorPresente)
        t << QStringList{tr_(QStringLiteral("temp.motor")), ombrelux::textoDecimal(tempMotor),
                         tr_(QStringLiteral("maiorque70")), condicao(tempMotor >= D::tempMotorMinima)};
    if (tempEscape1Presente)
        t << QStringList{tr_(QStringLiteral("tempesc1abrev")), ombrelux::textoDecimal(tempEscape1),
                         tr_(QStringLiteral("maiorque230")), condicao(tempEscape1 >= D::tempEscapeMinima)};
    if (tempEscape2Presente)
        t << QStringList{tr_(QStringLiteral("tempesc2abrev")), ombrelux::textoDecimal(tempEscape2),
                         tr_(QStringLiteral("maiorque230")), condicao(tempEscape2 >= D::tempEscapeMinima)};
    // Printed with two decimals and judged by the same eficienciaNaFaixa as the conclusion, so
    // table and conclusion agree.
    t << QStringList{tr_(QStringLiteral("eficienciacat")), ombrelux::textoComDecimais(eficiencia, 2),
                     tr_(QStringLiteral("maiorque50")),
                     tr_(D::eficienciaNaFaixa(eficiencia) ? QStringLiteral("aprovado") : QStringLiteral("reprovado"))};
    return t;
}

QHash<QString, QString> AvaliarDadosEficCat::unidadesValorLido() const
{
    const QString graus = QStringLiteral("°C");
    // Lists all seven row labels, including the conditions the table may leave out.
    return {{tr_(QStringLiteral("noxantes")), QStringLiteral("ppm")},
            {tr_(QStringLiteral("noxdepois")), QStringLiteral("ppm")},
            {tr_(QStringLiteral("carga")), QStringLiteral("%")},
            {tr_(QStringLiteral("temp.motor")), graus},
            {tr_(QStringLiteral("tempesc1abrev")), graus},
            {tr_(QStringLiteral("tempesc2abrev")), graus},
            {tr_(QStringLiteral("eficienciacat")), QStringLiteral("%")}};
}
