/*
 * Returns a fixed three-row table and the conclusion "teste" for the first-run test report.
 */
#include "reports/report_table_teste.h"

TabelaRelatorio ReportTableTeste::gerarTabela() const
{
    return {
        {QStringLiteral("Parâmetro"), QStringLiteral("Valor")},
        {QStringLiteral("NOx Antes"), QStringLiteral("100 ppm")},
        {QStringLiteral("NOx Depois"), QStringLiteral("50 ppm")},
    };
}

QString ReportTableTeste::conclusion() const
{
    return QStringLiteral("teste");
}
