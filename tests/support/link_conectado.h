#pragma once
// A link to a scripted equipment: the port "COMFALSA" answers the probe. By
// default it is connected at construction (the search has ended and the link
// reports itself connected); with `false` the test connects when it wants.
// The callbacks given to the link record what it delivered.
#include "ambiente_teste.h"
#include "link/ad_serial_com.h"
#include "porta_falsa.h"

#include <QList>
#include <memory>

class LinkConectado {
public:
    explicit LinkConectado(bool conectarJa = true)
        : fabrica(FabricaFalsa::comEquipamento()), porta(fabrica->estado()),
          link(std::make_unique<ADSerialCom>([this](const QByteArray &b) { recebidos.append(b); },
                                             [this](bool c) { conexoes.append(c); }, fabrica))
    {
        if (conectarJa)
            conectado = conectar();
    }

    // Runs a search; true once it has ended with the link connected.
    bool conectar()
    {
        link->searchEquip();
        return esperarAte([this] { return !link->buscandoEquip(); }) && link->isConected();
    }

    std::shared_ptr<FabricaFalsa> fabrica;
    std::shared_ptr<EstadoPortaFalsa> porta;
    std::unique_ptr<ADSerialCom> link;
    QList<QByteArray> recebidos; // chunks the link's own data callback got
    QList<bool> conexoes;        // what its connection callback was told
    bool conectado = false;      // the search at construction found the equipment
};
