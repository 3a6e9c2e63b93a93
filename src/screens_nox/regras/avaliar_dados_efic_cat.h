#pragma once
// The catalytic efficiency test's evaluation, as handed to the report: the
// values copied from the data controller and the screen when the user asked
// for the report. The conclusion judges the efficiency alone; a test
// condition out of range is added to it as a remark.
#include "comum/i_report.h"

class DataControlNOxEficienciaC;

class AvaliarDadosEficCat : public IReportTable {
public:
    AvaliarDadosEficCat(int noxAntes, int noxDepois, int carga, double tempMotor, double tempEscape1,
                        double tempEscape2, double eficiencia, bool cargaPresente, bool tempMotorPresente,
                        bool tempEscape1Presente, bool tempEscape2Presente);
    // The values current at the moment of the call (no averaging).
    static AvaliarDadosEficCat de(const DataControlNOxEficienciaC &dados);

    TabelaRelatorio gerarTabela() const override;
    QString conclusion() const override;
    // Units of the values read, for the report's "valorlido" column.
    QHash<QString, QString> unidadesValorLido() const override;
    // The conditions whose rows the table leaves out, not measured.
    QString notaSobTabela() const override;
    QString avaliacaoEficiencia() const;

    const int noxAntes;
    const int noxDepois;
    const int carga;
    const double tempMotor;
    const double tempEscape1;
    const double tempEscape2;
    const double eficiencia;
    const bool cargaPresente;
    const bool tempMotorPresente;
    const bool tempEscape1Presente;
    const bool tempEscape2Presente;
};
