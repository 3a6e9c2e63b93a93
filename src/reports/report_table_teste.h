#pragma once
#include "comum/i_report.h"

// The fixed table of the first-run test report: two columns, fixed texts in
// every language.
class ReportTableTeste : public IReportTable {
public:
    TabelaRelatorio gerarTabela() const override;
    QString conclusion() const override;
};
