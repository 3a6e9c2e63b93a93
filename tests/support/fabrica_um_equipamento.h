#pragma once
// One simulated equipment, playing a scenario the test may have adjusted
// (shorter times, say), behind the port name the search tries first.
#include "link/porta_serial.h"
#include "simulador/cenario_equipamento.h"
#include "simulador/equipamento_simulado.h"
#include "simulador/fabrica_simulador.h"
#include "simulador/porta_simulada.h"

#include <memory>

class FabricaUmEquipamento : public FabricaPortas {
public:
    explicit FabricaUmEquipamento(const CenarioEquipamento &c) : m_equipamento(std::make_shared<EquipamentoSimulado>(c))
    {
    }
    QStringList listarNomes() override { return {nomePortaSimulador()}; }
    std::unique_ptr<PortaSerial> portaPorNome(const QString &) override
    {
        return std::make_unique<PortaSimulada>(m_equipamento);
    }
    EquipamentoSimulado &equipamento() const { return *m_equipamento; }

private:
    std::shared_ptr<EquipamentoSimulado> m_equipamento;
};
