#pragma once
// The temperature sensor test's report: a record of readings, not a
// verdict. Each of the four exhaust sensors with its temperature, "not
// present" when the equipment sends the not-present value for it, or no
// reading when its key never came.
#include "comum/i_report.h"
#include "screens_nox/regras/leituras_temperatura.h"

class AvaliacaoDadosTemperatura : public IReportTable {
public:
    explicit AvaliacaoDadosTemperatura(const LeiturasTemperatura &leituras) : leituras(leituras) {}
    static AvaliacaoDadosTemperatura de(const LeiturasTemperatura &leituras)
    {
        return AvaliacaoDadosTemperatura(leituras);
    }

    TabelaRelatorio gerarTabela() const override;
    QString conclusion() const override;
    TipoRelatorio tipo() const override { return TipoRelatorio::registroDeLeituras; }

    // Sensors heard from whose last reading was a temperature.
    int presentes() const;

    const LeiturasTemperatura leituras;
};
