/*
 * Puts a libserialport sp_port behind PortaSerial. Every library call goes through verificar,
 * which turns a negative result into ErroPorta and passes any other result through. The
 * constructor looks up the port, abrir opens it, configurar builds a temporary config and applies
 * it, and then the reads and writes work on the open port until fechar or the destructor.
 * FabricaLibSerialPort lists the port names and builds ports by name.
 */
#include "link/porta_libserialport.h"

#include <libserialport.h>

namespace {
QString ultimaMensagem()
{
    // The library allocates the message; it is copied before being freed, and a null message gives
    // an empty string.
    char *m = sp_last_error_message();
    QString r = m ? QString::fromLocal8Bit(m).trimmed() : QString();
    if (m)
        sp_free_error_message(m);
    return r;
}

// Any negative result raises, with the library's message and code; a result
// the library gives without an operating-system error still names the call.
int verificar(int resultado, const char *operacao)
{
    // Non-negative results come back unchanged, so the reads and writes return their byte counts
    // through here.
    if (resultado >= 0)
        return resultado;
    const int codigo = sp_last_error_code();
    QString mensagem = codigo != 0 ? ultimaMensagem() : QString();
    // With no operating-system message, the text names the call, as in "sp_new_config falhou
    // (-1)".
    if (mensagem.isEmpty())
        mensagem = QStringLiteral("%1 falhou (%2)").arg(QLatin1String(operacao)).arg(resultado);
    // The error code is the operating system's when it is nonzero, else the library's negative
    // result.
    throw ErroPorta(mensagem, codigo != 0 ? codigo : resultado);
}

sp_parity paridade(char p)
{
    switch (p) {
    case 'E': return SP_PARITY_EVEN;
    case 'O': return SP_PARITY_ODD;
    // Any other character, lower-case included, gives no parity.
    default: return SP_PARITY_NONE;
    }
}
} // namespace

PortaLibSerialPort::PortaLibSerialPort(const QString &nome) : m_nome(nome)
{
    verificar(sp_get_port_by_name(nome.toLocal8Bit().constData(), &m_porta), "sp_get_port_by_name");
}

PortaLibSerialPort::~PortaLibSerialPort()
{
    if (!m_porta)
        return;
    // Closes only when the library reports a positive handle, which is the case for an open port.
    if (handle() > 0)
        sp_close(m_porta);
    sp_free_port(m_porta);
}

QString PortaLibSerialPort::nome() const { return m_nome; }

void PortaLibSerialPort::abrir()
{
    // The result is not looked at: a port that did not open fails its configuration.
    sp_open(m_porta, SP_MODE_READ_WRITE);
}

void PortaLibSerialPort::configurar(const ConfiguracaoPorta &cfg)
{
    sp_port_config *c = nullptr;
    verificar(sp_new_config(&c), "sp_new_config");
    try {
        verificar(sp_set_config_baudrate(c, cfg.baudrate), "sp_set_config_baudrate");
        verificar(sp_set_config_bits(c, cfg.bits), "sp_set_config_bits");
        verificar(sp_set_config_parity(c, paridade(cfg.paridade)), "sp_set_config_parity");
        verificar(sp_set_config_stopbits(c, cfg.stopbits), "sp_set_config_stopbits");
        verificar(sp_set_config_xon_xoff(c, cfg.xonXoff ? SP_XONXOFF_INOUT : SP_XONXOFF_DISABLED),
                  "sp_set_config_xon_xoff");
        verificar(sp_set_config_rts(c, cfg.rts ? SP_RTS_ON : SP_RTS_OFF), "sp_set_config_rts");
        verificar(sp_set_config_cts(c, cfg.cts ? SP_CTS_FLOW_CONTROL : SP_CTS_IGNORE), "sp_set_config_cts");
        verificar(sp_set_config_dsr(c, cfg.dsr ? SP_DSR_FLOW_CONTROL : SP_DSR_IGNORE), "sp_set_config_dsr");
        verificar(sp_set_config_dtr(c, cfg.dtr ? SP_DTR_ON : SP_DTR_OFF), "sp_set_config_dtr");
        // The port receives the settings only after every setter has succeeded; if one throws, the
        // port keeps its previous configuration.
        verificar(sp_set_config(m_porta, c), "sp_set_config");
    } catch (...) {
        // The config is freed on the error path and on the normal path before the exception
        // propagates.
        sp_free_config(c);
        throw;
    }
    sp_free_config(c);
}

int PortaLibSerialPort::escritaBloqueante(const QByteArray &dados, unsigned timeoutMs)
{
    return verificar(sp_blocking_write(m_porta, dados.constData(), std::size_t(dados.size()), timeoutMs),
                     "sp_blocking_write");
}

int PortaLibSerialPort::escritaNaoBloqueante(const QByteArray &dados)
{
    return verificar(sp_nonblocking_write(m_porta, dados.constData(), std::size_t(dados.size())),
                     "sp_nonblocking_write");
}

QByteArray PortaLibSerialPort::leituraBloqueante(int maximo, unsigned timeoutMs)
{
    // The buffer is sized to the maximum and then cut to the count read: 256 requested and 10 read
    // gives 10 bytes.
    QByteArray buf(maximo, Qt::Uninitialized);
    const int n = verificar(sp_blocking_read(m_porta, buf.data(), std::size_t(maximo), timeoutMs),
                            "sp_blocking_read");
    buf.resize(n);
    return buf;
}

int PortaLibSerialPort::bytesEsperando()
{
    return verificar(sp_input_waiting(m_porta), "sp_input_waiting");
}

QByteArray PortaLibSerialPort::leituraNaoBloqueante(int maximo)
{
    QByteArray buf(maximo, Qt::Uninitialized);
    // Returns at once with whatever is waiting, which may be nothing.
    const int n = verificar(sp_nonblocking_read(m_porta, buf.data(), std::size_t(maximo)), "sp_nonblocking_read");
    buf.resize(n);
    return buf;
}

qintptr PortaLibSerialPort::handle() const
{
#ifdef Q_OS_WIN
    HANDLE h = nullptr;
#else
    int h = -1;
#endif
    // The handle's type differs by platform; no port, or a failed query, gives 0.
    if (!m_porta || sp_get_port_handle(m_porta, &h) != SP_OK)
        return 0;
    // A non-positive handle, such as -1, is reported as 0.
    return qintptr(h) > 0 ? qintptr(h) : 0;
}

qintptr PortaLibSerialPort::descritorLeitura() const
{
#ifdef Q_OS_WIN
    return -1;
#else
    const qintptr h = handle();
    // 0 becomes -1, so callers see -1 as "no descriptor".
    return h > 0 ? h : -1;
#endif
}

void PortaLibSerialPort::fechar()
{
    verificar(sp_close(m_porta), "sp_close");
}

// Gives the library's last error message, which is not stored for each port.
QString PortaLibSerialPort::ultimoErro() const { return ultimaMensagem(); }

QStringList FabricaLibSerialPort::listarNomes()
{
    QStringList nomes;
    sp_port **lista = nullptr;
    // On failure or a null list, an empty list is returned and there is nothing to free.
    if (sp_list_ports(&lista) != SP_OK || !lista)
        return nomes;
    // The library ends the list with a null entry.
    for (int i = 0; lista[i]; ++i)
        nomes << QString::fromLocal8Bit(sp_get_port_name(lista[i]));
    // The names are already copied into QString before the list is freed.
    sp_free_port_list(lista);
    return nomes;
}

std::unique_ptr<PortaSerial> FabricaLibSerialPort::portaPorNome(const QString &nome)
{
    // The constructor's ErroPorta for a name the library refuses propagates from here.
    return std::make_unique<PortaLibSerialPort>(nome);
}
