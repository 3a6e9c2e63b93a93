/*
 * Builds the Jumpy module's record of readings. de gathers the pressures, heater, ARLA temperature
 * and level, fault word, running test and presence results from a Leitura. gerarTabela writes them
 * as label/value rows, expanding the fault word into one row per fault line. conclusion reports
 * how many of those lines there are. Nothing is judged.
 */
#include "screens_nox/regras/avaliacao_dados_jumpy.h"

#include "comum/all_texts.h"
#include "comum/texto_decimal.h"
#include "screens_nox/regras/data_control_pressao.h"
#include "screens_nox/regras/textos_avaliacao.h"

using textosAvaliacao::semDoisPontos;

AvaliacaoDadosJumpy::AvaliacaoDadosJumpy(int pressaoDigital_, int pressaoReal_, bool aquecedorLigado_,
                                         double temperaturaArla_, double nivelArla_, quint16 falhas_, Teste teste_,
                                         Presencas presencas_)
    : pressaoDigital(pressaoDigital_), pressaoReal(pressaoReal_), aquecedorLigado(aquecedorLigado_),
      temperaturaArla(temperaturaArla_), nivelArla(nivelArla_), falhas(falhas_), teste(teste_),
      presencas(presencas_)
{
}

AvaliacaoDadosJumpy AvaliacaoDadosJumpy::de(const Leitura &l)
{
    // Every slot starts empty, so a part that is missing from the presence check's lines reads as
    // not verified.
    Presencas p;
    const QStringList chaves = {QStringLiteral("sonda"), QStringLiteral("bomba"), QStringLiteral("ecu")};
    const LinhasTexto &linhas = l.presenca.linhas();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        // Lines are matched by key, not by position. An unknown key is skipped, and a line with no
        // matching entry in presentes() is left out rather than read past the list's end.
        const qsizetype parte = chaves.indexOf(linhas[i].first);
        if (parte >= 0 && i < l.presenca.presentes().size())
            p[std::size_t(parte)] = l.presenca.presentes()[i];
    }
    const DataControlpressao &d = l.dados;
    return AvaliacaoDadosJumpy(d.digitalPressure, d.realPressure, d.heaterOn, d.arlaTemperature, d.arlaLevel,
                               d.faultWord, l.teste, p);
}

TabelaRelatorio AvaliacaoDadosJumpy::gerarTabela() const
{
    QString emCurso = tr_(QStringLiteral("nenhumteste"));
    // The check test's label is written as is, untranslated; any other value keeps the no-test
    // text.
    if (teste == Teste::bomba)
        emCurso = tr_(QStringLiteral("bomba"));
    else if (teste == Teste::sistema)
        emCurso = tr_(QStringLiteral("sistema"));
    else if (teste == Teste::check)
        emCurso = QStringLiteral("Check");
    const QString bar = QStringLiteral(" bar");
    TabelaRelatorio t;
    t << textosAvaliacao::cabecalhoRegistro();
    t << QStringList{tr_(QStringLiteral("testeemcurso")), emCurso};
    // Pressures are integers and print without decimals, for example 5 becomes "5 bar".
    t << QStringList{semDoisPontos(tr_(QStringLiteral("pressaoarladigital"))), QString::number(pressaoDigital) + bar};
    t << QStringList{semDoisPontos(tr_(QStringLiteral("pressaoarlareal"))), QString::number(pressaoReal) + bar};
    t << QStringList{semDoisPontos(tr_(QStringLiteral("tempaquecedor"))), textosAvaliacao::onOff(aquecedorLigado)};
    // As the screen shows them: two decimals for the temperature.
    t << QStringList{semDoisPontos(tr_(QStringLiteral("temparla"))),
                     QString::number(temperaturaArla, 'f', 2) + QStringLiteral(" °C")};
    t << QStringList{semDoisPontos(tr_(QStringLiteral("nivearla"))), ombrelux::textoDecimal(nivelArla) + QStringLiteral(" L")};
    const QString rotuloFalhas = tr_(QStringLiteral("falhasjumpy"));
    const LinhasTexto linhas = DataControlpressao::linhasFalhas(falhas);
    // With no fault lines, a single row says so; otherwise each line gets its own row under the
    // same label.
    if (linhas.isEmpty())
        t << QStringList{rotuloFalhas, tr_(QStringLiteral("semfalhas"))};
    // Only the line's text is printed, trimmed; its key is not.
    for (const auto &linha : linhas)
        t << QStringList{rotuloFalhas, linha.second.trimmed()};
    const QStringList partes = {tr_(QStringLiteral("sonda")), tr_(QStringLiteral("bomba")), QStringLiteral("ECU")};
    // partes follows the probe, pump, ECU order that de used for its keys, so index i names the
    // same part in both places.
    for (std::size_t i = 0; i < presencas.size(); ++i) {
        const std::optional<bool> &p = presencas[i];
        const QString valor = !p ? tr_(QStringLiteral("naoverificado"))
                                 : tr_(*p ? QStringLiteral("presente") : QStringLiteral("naopresente"));
        t << QStringList{partes[qsizetype(i)], valor};
    }
    return t;
}

QString AvaliacaoDadosJumpy::conclusion() const
{
    // Counts the same lines the table printed, so the summary agrees with the fault rows and is
    // zero when linhasFalhas returns none.
    const int ativas = int(DataControlpressao::linhasFalhas(falhas).size());
    return textosAvaliacao::conclusaoRegistro(tr_(QStringLiteral("resumojumpy")).arg(ativas));
}
