/*
 * Stands in for a serial port. Each port the factory makes shares one EstadoPortaFalsa with the
 * test, so the test scripts input and reads the writes through that object. A blocking write plays
 * the probe's exchange by loading respostaSonda into the input, replacing whatever was there,
 * while non-blocking writes are only recorded. Both report the whole buffer as written. Reads,
 * blocking or not, consume from the front of the input, so bytes the test appends come out in
 * order and only once.
 */
#pragma once
// A scripted port for the shell's tests: answers the probe, records every
// write, and hands out whatever the test puts in its input.
#include "link/porta_serial.h"

#include <QList>
#include <memory>

struct EstadoPortaFalsa {
    QList<QByteArray> escritas; // non-blocking writes (commands), in order
    QByteArray entrada;         // bytes waiting to be read
    QByteArray respostaSonda = QByteArray::fromHex("00");
    bool aberta = false;
    bool responde = true;
};

class PortaFalsa : public PortaSerial {
public:
    PortaFalsa(QString nome, std::shared_ptr<EstadoPortaFalsa> e) : m_nome(std::move(nome)), m_e(std::move(e)) {}
    QString nome() const override { return m_nome; }
    void abrir() override { m_e->aberta = true; }
    void configurar(const ConfiguracaoPorta &) override {}
    // Not recorded in escritas, since only non-blocking writes are. With responde false the input
    // is left as it was, so the read that follows finds nothing new.
    int escritaBloqueante(const QByteArray &d, unsigned) override
    {
        if (m_e->responde)
            m_e->entrada = m_e->respostaSonda;
        return int(d.size());
    }
    int escritaNaoBloqueante(const QByteArray &d) override
    {
        m_e->escritas.append(d);
        return int(d.size());
    }
    QByteArray leituraBloqueante(int maximo, unsigned) override { return tirar(maximo); }
    int bytesEsperando() override { return int(m_e->entrada.size()); }
    QByteArray leituraNaoBloqueante(int maximo) override { return tirar(maximo); }
    // The handle is non-zero only between abrir and fechar.
    qintptr handle() const override { return m_e->aberta ? 7 : 0; }
    void fechar() override { m_e->aberta = false; }
    QString ultimoErro() const override { return QString(); }

private:
    // Hands out at most maximo bytes and removes them from the input, so a later read never sees
    // them again. An empty input gives an empty array.
    QByteArray tirar(int maximo)
    {
        const QByteArray r = m_e->entrada.left(maximo);
        m_e->entrada.remove(0, r.size());
        return r;
    }
    QString m_nome;
    std::shared_ptr<EstadoPortaFalsa> m_e;
};

class FabricaFalsa : public FabricaPortas {
public:
    std::shared_ptr<EstadoPortaFalsa> estado = std::make_shared<EstadoPortaFalsa>();
    QStringList nomes{QStringLiteral("COMFALSA")};
    QStringList listarNomes() override { return nomes; }
    std::unique_ptr<PortaSerial> portaPorNome(const QString &n) override
    {
        return std::make_unique<PortaFalsa>(n, estado);
    }
    // How many times a frame was written.
    int contar(const QByteArray &quadro) const { return int(estado->escritas.count(quadro)); }
};
