#pragma once
// A port with a real descriptor the link can sleep on: what the test sends
// into its pipe is what the port has waiting, and the descriptor polls
// readable exactly while something waits. Closing the far end leaves a
// descriptor that keeps signalling with nothing to read, as a serial line
// whose other end has gone does. The state is shared with the test and
// survives the link replacing the port object.
#include "link/porta_serial.h"

#include <QList>
#include <memory>
#include <optional>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

struct EstadoPortaDescritor {
    int leitura = -1;
    int escrita = -1;
    bool aberta = false;
    bool falhar = false;                     // every look at the port raises, as a dead device's does
    std::optional<QByteArray> respostaSonda; // what the equipment answers each probe write with
    QList<QByteArray> escritas;
    int consultas = 0; // how often the link asked what was waiting

    EstadoPortaDescritor()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
            leitura = fds[0];
            escrita = fds[1];
        }
    }
    ~EstadoPortaDescritor()
    {
        desligarOutraPonta();
        if (leitura >= 0)
            ::close(leitura);
    }
    EstadoPortaDescritor(const EstadoPortaDescritor &) = delete;
    EstadoPortaDescritor &operator=(const EstadoPortaDescritor &) = delete;

    void enviar(const QByteArray &b)
    {
        if (escrita >= 0)
            (void)!::write(escrita, b.constData(), size_t(b.size()));
    }
    void desligarOutraPonta()
    {
        if (escrita >= 0)
            ::close(escrita);
        escrita = -1;
    }
    int esperando() const
    {
        int n = 0;
        return ::ioctl(leitura, FIONREAD, &n) == 0 ? n : 0;
    }
    QByteArray ler(int maximo)
    {
        QByteArray buf(maximo, Qt::Uninitialized);
        const ssize_t n = ::read(leitura, buf.data(), size_t(maximo));
        buf.resize(n > 0 ? int(n) : 0);
        return buf;
    }
};

class PortaDescritor : public PortaSerial {
public:
    PortaDescritor(QString nome, std::shared_ptr<EstadoPortaDescritor> estado)
        : m_nome(std::move(nome)), m_estado(std::move(estado))
    {
    }
    QString nome() const override { return m_nome; }
    void abrir() override { m_estado->aberta = true; }
    void configurar(const ConfiguracaoPorta &) override { exigirAberta(); }
    int escritaBloqueante(const QByteArray &d, unsigned) override
    {
        const int n = escritaNaoBloqueante(d);
        if (m_estado->respostaSonda)
            m_estado->enviar(*m_estado->respostaSonda);
        return n;
    }
    int escritaNaoBloqueante(const QByteArray &d) override
    {
        exigirAberta();
        m_estado->escritas << d;
        return int(d.size());
    }
    // Returns as soon as anything is there, or empty after the time-out.
    QByteArray leituraBloqueante(int maximo, unsigned timeoutMs) override
    {
        exigirAberta();
        pollfd p{m_estado->leitura, POLLIN, 0};
        if (m_estado->esperando() == 0)
            ::poll(&p, 1, int(timeoutMs));
        return m_estado->ler(maximo);
    }
    int bytesEsperando() override
    {
        exigirAberta();
        ++m_estado->consultas;
        if (m_estado->falhar)
            throw ErroPorta(QStringLiteral("Input/output error"), 5);
        return m_estado->esperando();
    }
    QByteArray leituraNaoBloqueante(int maximo) override
    {
        exigirAberta();
        return m_estado->ler(maximo);
    }
    qintptr handle() const override { return m_estado->aberta ? m_estado->leitura : 0; }
    qintptr descritorLeitura() const override { return m_estado->aberta ? m_estado->leitura : -1; }
    void fechar() override { m_estado->aberta = false; }
    QString ultimoErro() const override { return QStringLiteral("Success"); }

private:
    void exigirAberta() const
    {
        if (!m_estado->aberta)
            throw ErroPorta(QStringLiteral("Porta fechada"), 9);
    }
    QString m_nome;
    std::shared_ptr<EstadoPortaDescritor> m_estado;
};

// One port, "ttyEV", where the equipment answers the probe with one byte.
class FabricaDescritor : public FabricaPortas {
public:
    FabricaDescritor() { estado->respostaSonda = QByteArray(1, '\0'); }
    QStringList listarNomes() override { return {QStringLiteral("ttyEV")}; }
    std::unique_ptr<PortaSerial> portaPorNome(const QString &nome) override
    {
        return std::make_unique<PortaDescritor>(nome, estado);
    }
    std::shared_ptr<EstadoPortaDescritor> estado = std::make_shared<EstadoPortaDescritor>();
};
