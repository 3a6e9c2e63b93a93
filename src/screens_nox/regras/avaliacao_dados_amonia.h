#pragma once
// The ammonia sensor test's evaluation, as handed to the report: the values
// copied from the data controller when the user asked for the report.
#include "comum/i_report.h"

class DataControlNH3;

class AvaliacaoDadosAmonia : public IReportTable {
public:
    AvaliacaoDadosAmonia(double nh3, double no2, bool aquecedorOk, bool tensaoOk);
    // The values current at the moment of the call (no averaging).
    static AvaliacaoDadosAmonia de(const DataControlNH3 &dados);

    TabelaRelatorio gerarTabela() const override;
    QString conclusion() const override;
    // Units of the values read, for the report's "valorlido" column.
    QHash<QString, QString> unidadesValorLido() const override;
    QString avaliarSonda() const;

    const double nh3;
    const double no2;
    const bool aquecedorOk;
    const bool tensaoOk;
};
