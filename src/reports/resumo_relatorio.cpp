/*
 * Formats a report's table and its reading time.
 */
#include "reports/resumo_relatorio.h"

#include <QLocale>

namespace resumoRelatorio {

TabelaRelatorio comUnidades(TabelaRelatorio tabela, const QHash<QString, QString> &unidades)
{
    // With no units the table is returned as is.
    if (unidades.isEmpty())
        return tabela;
    for (QStringList &linha : tabela) {
        if (linha.size() < 2)
            continue;
        const QString unidade = unidades.value(linha.first());
        if (unidade.isEmpty())
            continue;
        bool numero = false;
        // Only what the C locale reads as a number gets a unit. With "ppm", "12.5" becomes "12.5
        // ppm", while "12,5" and "ON" stay unchanged.
        QLocale::c().toDouble(linha[1].trimmed(), &numero);
        if (numero)
            linha[1] = linha[1].trimmed() + QLatin1Char(' ') + unidade;
    }
    return tabela;
}

QString textoDataLeitura(const QDateTime &momento, const QString &lingua)
{
    const QDateTime local = momento.toLocalTime();
    // The AM/PM marker in English whatever the system's own language.
    if (lingua == QLatin1String("en"))
        return QLocale(QLocale::English, QLocale::UnitedStates)
            .toString(local, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return local.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace resumoRelatorio
