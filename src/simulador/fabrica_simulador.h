#pragma once
// Where the workstation gets its ports when it runs on the simulated
// equipment: "SIMULADOR" first, so a search finds it without probing any real
// port, then the real serial ports in the library's order.
#include "link/porta_serial.h"

#include <QString>
#include <QStringList>
#include <memory>

// The port name of the simulated equipment.
QString nomePortaSimulador();

// The scenario used by a bare --simulador.
QString cenarioPadraoSimulador();

// Every scenario name, in the order of the scenario table.
QStringList nomesCenariosSimulador();

// Empty when the name is a known scenario; otherwise the message to show the
// user, naming the known scenarios.
QString validarCenarioSimulador(const QString &cenario);

// The factory: "SIMULADOR" (one simulated equipment playing the scenario for
// the whole run) and then the real ports. Raises std::invalid_argument with
// the message of validarCenarioSimulador for an unknown scenario.
std::shared_ptr<FabricaPortas> criarFabricaComSimulador(const QString &cenario);

// The same over a given factory of real ports (null: no real ports).
std::shared_ptr<FabricaPortas> criarFabricaComSimulador(const QString &cenario,
                                                        std::shared_ptr<FabricaPortas> reais);
