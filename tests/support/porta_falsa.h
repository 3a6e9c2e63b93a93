#pragma once
// The one scripted port of the tests. Each read (blocking or not) takes the
// next scripted item: a chunk (possibly empty) or an error; with the script
// exhausted every read is empty. Every write is logged; with `respostaSonda`
// set, each blocking write (the probe) is answered with it. The state is
// shared with the test and survives the link replacing the port object.
#include "link/porta_serial.h"

#include <QMap>
#include <deque>
#include <optional>
#include <variant>

struct EstadoPortaFalsa {
    bool aberta = false;
    bool abreDeVerdade = true;     // false: sp_open "fails" (the port stays closed)
    bool falhaAoFechar = false;
    QList<QByteArray> escritas;   // every write, in order
    std::optional<QByteArray> respostaSonda; // answer to each probe
    std::deque<std::variant<QByteArray, ErroPorta>> roteiro;
    int leiturasBloqueantes = 0;
    int leiturasNaoBloqueantes = 0;
    int fechamentos = 0;

    void responder(const QByteArray &chunk) { roteiro.emplace_back(chunk); }
    void vazias(int n)
    {
        for (int i = 0; i < n; ++i)
            roteiro.emplace_back(QByteArray());
    }
    void falharLeitura(const QString &msg) { roteiro.emplace_back(ErroPorta(msg, -2)); }
    int leituras() const { return leiturasBloqueantes + leiturasNaoBloqueantes; }

    QByteArray proxima(int maximo)
    {
        if (roteiro.empty())
            return {};
        auto item = roteiro.front();
        roteiro.pop_front();
        if (auto *erro = std::get_if<ErroPorta>(&item))
            throw *erro;
        QByteArray chunk = std::get<QByteArray>(item);
        if (chunk.size() > maximo) { // the rest waits for the next read
            roteiro.emplace_front(chunk.mid(maximo));
            chunk.truncate(maximo);
        }
        return chunk;
    }
};

class PortaFalsa : public PortaSerial {
public:
    PortaFalsa(QString nome, std::shared_ptr<EstadoPortaFalsa> estado)
        : m_nome(std::move(nome)), m_estado(std::move(estado))
    {
    }
    QString nome() const override { return m_nome; }
    void abrir() override { m_estado->aberta = m_estado->abreDeVerdade; }
    void configurar(const ConfiguracaoPorta &) override
    {
        if (!m_estado->aberta)
            throw ErroPorta(QStringLiteral("Porta fechada"), 9);
    }
    int escritaBloqueante(const QByteArray &d, unsigned) override
    {
        const int n = escrever(d);
        if (m_estado->respostaSonda)
            m_estado->responder(*m_estado->respostaSonda);
        return n;
    }
    int escritaNaoBloqueante(const QByteArray &d) override { return escrever(d); }
    QByteArray leituraBloqueante(int maximo, unsigned) override
    {
        ++m_estado->leiturasBloqueantes;
        return m_estado->proxima(maximo);
    }
    int bytesEsperando() override
    {
        // What the next read would give (an error shows up as "something waiting").
        if (m_estado->roteiro.empty()) { // a tick that finds nothing waiting is an empty read
            ++m_estado->leiturasNaoBloqueantes;
            return 0;
        }
        const auto &item = m_estado->roteiro.front();
        if (std::holds_alternative<ErroPorta>(item))
            return 1;
        const int n = int(std::get<QByteArray>(item).size());
        if (n == 0) { // an empty scripted read is one tick with nothing waiting
            m_estado->roteiro.pop_front();
            ++m_estado->leiturasNaoBloqueantes;
        }
        return n;
    }
    QByteArray leituraNaoBloqueante(int maximo) override
    {
        ++m_estado->leiturasNaoBloqueantes;
        return m_estado->proxima(maximo);
    }
    qintptr handle() const override { return m_estado->aberta ? 7 : 0; }
    void fechar() override
    {
        ++m_estado->fechamentos;
        if (m_estado->falhaAoFechar)
            throw ErroPorta(QStringLiteral("Falha ao fechar"), 5);
        m_estado->aberta = false;
    }
    QString ultimoErro() const override { return QStringLiteral("Success"); }

private:
    int escrever(const QByteArray &d)
    {
        if (!m_estado->aberta)
            throw ErroPorta(QStringLiteral("Porta fechada"), 9);
        m_estado->escritas << d;
        return int(d.size());
    }
    QString m_nome;
    std::shared_ptr<EstadoPortaFalsa> m_estado;
};

class FabricaFalsa : public FabricaPortas {
public:
    // One port, "COMFALSA", where the equipment answers the probe.
    static std::shared_ptr<FabricaFalsa> comEquipamento(const QString &nome = QStringLiteral("COMFALSA"))
    {
        auto f = std::make_shared<FabricaFalsa>();
        f->adicionar(nome)->respostaSonda = QByteArray(1, '\0');
        return f;
    }
    // The first port added.
    std::shared_ptr<EstadoPortaFalsa> estado() const
    {
        return m_nomes.isEmpty() ? nullptr : m_estados.value(m_nomes.first());
    }
    // How many times a frame was written, over every port.
    int contar(const QByteArray &quadro) const
    {
        int n = 0;
        for (const auto &e : m_estados)
            n += int(e->escritas.count(quadro));
        return n;
    }

    std::shared_ptr<EstadoPortaFalsa> adicionar(const QString &nome)
    {
        auto e = std::make_shared<EstadoPortaFalsa>();
        m_nomes << nome;
        m_estados.insert(nome, e);
        return e;
    }
    QStringList listarNomes() override { return m_nomes; }
    std::unique_ptr<PortaSerial> portaPorNome(const QString &nome) override
    {
        ++pedidos;
        if (!m_estados.contains(nome))
            throw ErroPorta(QStringLiteral("Porta inexistente"), 2);
        return std::make_unique<PortaFalsa>(nome, m_estados.value(nome));
    }
    int pedidos = 0;

private:
    QStringList m_nomes;
    QMap<QString, std::shared_ptr<EstadoPortaFalsa>> m_estados;
};
