#pragma once
// A link session over a scripted equipment: the port "COMFALSA" answers the
// probe. By default it is connected at construction (the search has ended and
// the link reports itself connected); with `false` the test connects when it
// wants. The menu's callbacks, as the session holds them, record what the
// link delivered. Each fixture has a session of its own, so nothing of the
// link's or the equipment's state carries over from another test.
#include "ambiente_teste.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"
#include "porta_falsa.h"

#include <QList>
#include <functional>
#include <memory>

class LinkConectado {
public:
    explicit LinkConectado(bool conectarJa = true)
        : fabrica(FabricaFalsa::comEquipamento()), porta(fabrica->estado()),
          sessao(std::make_unique<SessaoLink>(fabrica)), link(&sessao->link())
    {
        sessao->definirCallbacksMenu([this](const QByteArray &b) { recebidos.append(b); },
                                     [this](bool c) { conexoes.append(c); });
        if (conectarJa)
            conectado = conectar();
    }

    // Runs a search; true once it has ended with the link connected.
    bool conectar()
    {
        link->searchEquip();
        return esperarAte([this] { return !link->buscandoEquip(); }) && link->isConected();
    }

    // The session, its connect buttons running `acao` instead of a search.
    SessaoLink &sessaoCom(std::function<void()> acao)
    {
        sessao->acaoConectarSubstituta = std::move(acao);
        return *sessao;
    }

    std::shared_ptr<FabricaFalsa> fabrica;
    std::shared_ptr<EstadoPortaFalsa> porta;
    std::unique_ptr<SessaoLink> sessao;
    ADSerialCom *link;
    QList<QByteArray> recebidos; // chunks the menu's data callback got
    QList<bool> conexoes;        // what the menu's connection callback was told
    bool conectado = false;      // the search at construction found the equipment
};
