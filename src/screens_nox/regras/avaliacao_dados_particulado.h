#pragma once
// The particulate sensor test's evaluation, as handed to the report. The
// temperature and the regeneration state travel with it but are not judged.
#include "comum/i_report.h"

class DataControlparticulado;

class AvaliacaoDadosParticulado : public IReportTable {
public:
    AvaliacaoDadosParticulado(double pm, double temperatura, bool regenerando, bool falhas);
    static AvaliacaoDadosParticulado de(const DataControlparticulado &dados);

    TabelaRelatorio gerarTabela() const override;
    QString conclusion() const override;
    // Units of the values read, for the report's "valorlido" column.
    QHash<QString, QString> unidadesValorLido() const override;
    QString avaliarSonda() const;

    const double pm;
    const double temperatura;
    const bool regenerando;
    const bool falhas;
};
