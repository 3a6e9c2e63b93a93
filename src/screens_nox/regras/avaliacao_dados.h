#pragma once
// The NOx probe bench test's evaluation, as handed to the report: the values
// copied from the data controller when the user asked for the report.
#include "comum/i_report.h"

class DataControlNOx;

class AvaliacaoDados : public IReportTable {
public:
    AvaliacaoDados(int nox, double o2, bool noxStatusOk, bool o2StatusOk, bool aquecedorOk, bool tensaoOk,
                   bool semSensorO2);
    // The values current at the moment of the call (no averaging).
    static AvaliacaoDados de(DataControlNOx &dados);

    TabelaRelatorio gerarTabela() const override;
    QString conclusion() const override;
    // Units of the values read, for the report's "valorlido" column.
    QHash<QString, QString> unidadesValorLido() const override;
    QString avaliarSonda() const;

    const int nox;
    const double o2;
    const bool noxStatusOk;
    const bool o2StatusOk;
    const bool aquecedorOk;
    const bool tensaoOk;
    const bool semSensorO2;
};
