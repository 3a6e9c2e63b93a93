#pragma once
// Drives an EquipamentoSimulado on a manual clock, as the workstation would:
// writes request frames and collects every burst with the moment it was sent.
#include "link/requisicao_protocolo.h"
#include "simulador/equipamento_simulado.h"

#include <QByteArray>
#include <QList>

struct Rajada {
    qint64 ms;
    QByteArray bytes;
    int id() const { return bytes.size() >= 4 ? (quint8(bytes[2]) << 8) | quint8(bytes[3]) : -1; }
};

class SessaoSimulada {
public:
    explicit SessaoSimulada(const CenarioEquipamento &c) : equipamento(c) {}

    void enviar(const QList<int> &comando) { equipamento.receber(RequisicaoProtocolo::quadro(comando), agora); }

    // The probe as the link writes it: eleven frames in a row.
    void sondar()
    {
        for (int i = 0; i < 11; ++i)
            enviar({0, 0, 0});
    }

    // Lets time pass in steps of `passo` ms, collecting what is sent.
    QList<Rajada> passar(qint64 ms, int passo = 10)
    {
        QList<Rajada> r;
        const qint64 fim = agora + ms;
        while (agora < fim) {
            agora = std::min(fim, agora + passo);
            for (const QByteArray &b : equipamento.rajadas(agora))
                r.append({agora, b});
        }
        return r;
    }

    // Probe and wait past the identification.
    QList<Rajada> conectar()
    {
        sondar();
        return passar(100);
    }

    static QList<int> ids(const QList<Rajada> &rajadas)
    {
        QList<int> r;
        for (const auto &x : rajadas)
            r.append(x.id());
        return r;
    }
    static QList<Rajada> comId(const QList<Rajada> &rajadas, int id)
    {
        QList<Rajada> r;
        for (const auto &x : rajadas)
            if (x.id() == id)
                r.append(x);
        return r;
    }
    static QList<Rajada> semStatus(const QList<Rajada> &rajadas)
    {
        QList<Rajada> r;
        for (const auto &x : rajadas)
            if (x.id() != 0x0EC0)
                r.append(x);
        return r;
    }

    EquipamentoSimulado equipamento;
    qint64 agora = 1000; // any origin: the model only compares times
};
