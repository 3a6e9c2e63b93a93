/*
 * Builds the evaluation strings that every test shares by looking up catalogue keys through tr_ on
 * each call, so the text follows the language current at that moment; only onOff returns fixed
 * words.
 */
#include "screens_nox/regras/textos_avaliacao.h"

#include "comum/all_texts.h"

namespace textosAvaliacao {

QString veredito(bool aprovado)
{
    return tr_(aprovado ? QStringLiteral("aprovado") : QStringLiteral("reprovado"));
}

QString onOff(bool ligado)
{
    return ligado ? QStringLiteral("ON") : QStringLiteral("OFF");
}

QStringList cabecalho()
{
    return {tr_(QStringLiteral("parametros")), tr_(QStringLiteral("valorlido")), tr_(QStringLiteral("valoresperado")),
            tr_(QStringLiteral("aprovacao"))};
}

QString conclusao(const QStringList &falhas)
{
    if (falhas.isEmpty())
        return tr_(QStringLiteral("aprovado"));
    // The reasons follow the translated prefix directly; for example, failures {"A", "B"} give the
    // prefix, then "A; B".
    return tr_(QStringLiteral("reprovadopor")) + falhas.join(QStringLiteral("; "));
}

QStringList cabecalhoRegistro()
{
    return {tr_(QStringLiteral("parametros")), tr_(QStringLiteral("valorlido"))};
}

QString conclusaoRegistro(const QString &resumo)
{
    return tr_(QStringLiteral("conclusaoregistro")) + QLatin1Char(' ') + resumo;
}

QString semDoisPontos(const QString &rotulo)
{
    // Trimming both before and after the chop means "Chauffage :" loses its colon and also the
    // space left in front of it.
    QString r = rotulo.trimmed();
    if (r.endsWith(QLatin1Char(':')))
        r.chop(1);
    return r.trimmed();
}

} // namespace textosAvaliacao
