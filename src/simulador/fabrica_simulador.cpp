/*
 * Builds the port factory used with the simulated equipment. A private factory class lists the
 * simulator's port name ahead of whatever a wrapped real-port factory lists. For that name it
 * hands out a PortaSimulada sharing one EquipamentoSimulado, and it passes every other name on to
 * the real factory. The free functions give the simulator port name and the scenario names from
 * tabelaCenarios, check a scenario name, and create the factory. Creation validates the scenario
 * first, so an unknown name throws before any equipment exists.
 */
#include "simulador/fabrica_simulador.h"

#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "simulador/cenario_equipamento.h"
#include "simulador/equipamento_simulado.h"
#include "simulador/porta_simulada.h"

#include <stdexcept>

namespace {

class FabricaComSimulador : public FabricaPortas {
public:
    FabricaComSimulador(std::shared_ptr<EquipamentoSimulado> equipamento, std::shared_ptr<FabricaPortas> reais)
        : m_equipamento(std::move(equipamento)), m_reais(std::move(reais))
    {
    }

    QStringList listarNomes() override
    {
        // The simulator name goes first, so it is listed even when there are no real ports or
        // listing them fails.
        QStringList nomes{nomePortaSimulador()};
        if (m_reais) {
            try {
                nomes.append(m_reais->listarNomes());
            } catch (const ErroPorta &e) {
                // The simulated equipment stays usable when the real ports cannot be listed.
                ombrelux::logar(QStringLiteral("Erro ao listar portas: ") + QString::fromStdString(e.what()));
            }
        }
        return nomes;
    }

    std::unique_ptr<PortaSerial> portaPorNome(const QString &nome) override
    {
        // Every port returned for the simulator name is a new PortaSimulada over the same shared
        // equipment object.
        if (nome == nomePortaSimulador())
            return std::make_unique<PortaSimulada>(m_equipamento);
        // With a null real-port factory, any other name is rejected with the same -1 code the
        // simulated port uses for its argument errors.
        if (!m_reais)
            throw ErroPorta(QStringLiteral("Invalid arguments"), -1);
        return m_reais->portaPorNome(nome);
    }

private:
    std::shared_ptr<EquipamentoSimulado> m_equipamento;
    std::shared_ptr<FabricaPortas> m_reais;
};

} // namespace

QString nomePortaSimulador()
{
    return QStringLiteral("SIMULADOR");
}

QString cenarioPadraoSimulador()
{
    // The first entry of the scenario table is the default, so the table must not be empty.
    return tabelaCenarios().front().nome;
}

QStringList nomesCenariosSimulador()
{
    QStringList nomes;
    for (const auto &c : tabelaCenarios())
        nomes.append(c.nome);
    return nomes;
}

QString validarCenarioSimulador(const QString &cenario)
{
    if (cenarioPorNome(cenario))
        return {};
    return QStringLiteral("Cenário desconhecido do simulador: \"%1\". Cenários: %2.")
        .arg(cenario, nomesCenariosSimulador().join(QStringLiteral(", ")));
}

std::shared_ptr<FabricaPortas> criarFabricaComSimulador(const QString &cenario,
                                                        std::shared_ptr<FabricaPortas> reais)
{
    const auto c = cenarioPorNome(cenario);
    if (!c)
        throw std::invalid_argument(validarCenarioSimulador(cenario).toStdString());
    // The scenario is copied into the equipment, which lives as long as the factory or any port it
    // made still holds it.
    return std::make_shared<FabricaComSimulador>(std::make_shared<EquipamentoSimulado>(*c), std::move(reais));
}

std::shared_ptr<FabricaPortas> criarFabricaComSimulador(const QString &cenario)
{
    return criarFabricaComSimulador(cenario, fabricaPortasPadrao());
}
