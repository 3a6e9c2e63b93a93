#pragma once
// The OBD reading's report: a record of readings, not a verdict. The vehicle
// chosen, every parameter received with its value and unit, and the
// parameters the vehicle did not report (sent as "not available").
#include "comum/i_report.h"

#include <QList>
#include <QPair>

class ValoresObd;

class AvaliacaoDadosObd : public IReportTable {
public:
    // What the screen hands over: the vehicle's title and its list.
    struct Leitura {
        QString veiculo;
        const ValoresObd &valores;
    };

    // Label and value text (with its unit), in the list's order.
    using Parametros = QList<QPair<QString, QString>>;

    AvaliacaoDadosObd(QString veiculo, Parametros recebidos, QStringList naoInformados);
    static AvaliacaoDadosObd de(const Leitura &leitura);

    TabelaRelatorio gerarTabela() const override;
    QString conclusion() const override;
    TipoRelatorio tipo() const override { return TipoRelatorio::registroDeLeituras; }

    const QString veiculo;
    const Parametros recebidos;
    const QStringList naoInformados; // labels
};
