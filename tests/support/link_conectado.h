#pragma once
// A link connected to a scripted equipment: the port "COMFALSA" answers the
// probe, the search has ended and the link reports itself connected. The
// callbacks given to the link record what it delivered.
#include "ambiente_teste.h"
#include "link/ad_serial_com.h"
#include "porta_falsa.h"

#include <QList>
#include <memory>

class LinkConectado {
public:
    LinkConectado()
        : fabrica(FabricaFalsa::comEquipamento()), porta(fabrica->estado()),
          link(std::make_unique<ADSerialCom>([this](const QByteArray &b) { recebidos.append(b); },
                                             [this](bool c) { conexoes.append(c); }, fabrica))
    {
        link->searchEquip();
        conectado = esperarAte([this] { return link->isConected() && !link->buscandoEquip(); });
    }

    std::shared_ptr<FabricaFalsa> fabrica;
    std::shared_ptr<EstadoPortaFalsa> porta;
    std::unique_ptr<ADSerialCom> link;
    QList<QByteArray> recebidos; // chunks the link's own data callback got
    QList<bool> conexoes;        // what its connection callback was told
    bool conectado = false;      // the search found the equipment in time
};
