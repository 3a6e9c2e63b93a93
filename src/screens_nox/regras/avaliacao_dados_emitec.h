#pragma once
// The Emitec dosing test's evaluation, as handed to the report: the unit's
// state and the dosed quantity at the moment the report was asked for. The
// verdict is the quantity alone; the bits are reported, not judged, but a
// dosing period that never showed injection or pressure is remarked on in
// the conclusion: a typed quantity alone must not pass for a dosing run.
#include "comum/i_report.h"

class DataControlEmitec;

class AvaliacaoDadosEmitec : public IReportTable {
public:
    AvaliacaoDadosEmitec(QString statusText, double injectedQuantity, bool dosage, bool injecting, bool pressure,
                         bool semInjecaoNoPeriodo = false);
    static AvaliacaoDadosEmitec de(const DataControlEmitec &dados);

    TabelaRelatorio gerarTabela() const override;
    QString conclusion() const override;
    // Units of the values read, for the report's "valorlido" column.
    QHash<QString, QString> unidadesValorLido() const override;
    QString avaliarSonda() const;

    const QString statusText;
    const double injectedQuantity;
    const bool dosage;
    const bool injecting;
    const bool pressure;
    const bool semInjecaoNoPeriodo;
};
