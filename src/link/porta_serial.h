#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

// One serial port as the link sees it: exactly the libserialport calls the
// link relies on. Production talks to libserialport (PortaLibSerialPort),
// unit tests to a scripted fake, the simulated equipment to its own model.
//
// Calls that fail raise ErroPorta carrying the library's message and code.
class ErroPorta : public std::runtime_error {
public:
    ErroPorta(const QString &mensagem, int codigo)
        : std::runtime_error(mensagem.toStdString()), m_codigo(codigo) {}
    int codigo() const { return m_codigo; }

private:
    int m_codigo;
};

struct ConfiguracaoPorta {
    int baudrate = 115200;
    int bits = 8;
    char paridade = 'N';
    int stopbits = 1;
    bool xonXoff = false;
    bool rts = true;
    bool cts = false; // ignored
    bool dsr = false; // ignored
    bool dtr = true;
};

class PortaSerial {
public:
    virtual ~PortaSerial() = default;
    virtual QString nome() const = 0;
    virtual void abrir() = 0;                                   // sp_open, read and write
    virtual void configurar(const ConfiguracaoPorta &cfg) = 0;  // sp_new_config ... sp_set_config
    virtual int escritaBloqueante(const QByteArray &dados, unsigned timeoutMs) = 0; // sp_blocking_write
    virtual int escritaNaoBloqueante(const QByteArray &dados) = 0;                  // sp_nonblocking_write
    virtual QByteArray leituraBloqueante(int maximo, unsigned timeoutMs) = 0;       // sp_blocking_read
    virtual int bytesEsperando() = 0;                                               // sp_input_waiting
    virtual QByteArray leituraNaoBloqueante(int maximo) = 0;                        // sp_nonblocking_read
    virtual qintptr handle() const = 0;                         // sp_get_port_handle; > 0 means open
    // A descriptor that polls readable while bytes wait on the open port, so
    // the link can sleep until they come; -1 when there is none (closed, or a
    // port that can only be looked at now and then), and the link then looks
    // every period.
    virtual qintptr descritorLeitura() const { return -1; }
    virtual void fechar() = 0;                                  // sp_close
    virtual QString ultimoErro() const = 0;                     // sp_last_error_message
};

// Where ports come from: the list of names and a port object for a name.
class FabricaPortas {
public:
    virtual ~FabricaPortas() = default;
    virtual QStringList listarNomes() = 0;                                   // sp_list_ports, in the library's order
    virtual std::unique_ptr<PortaSerial> portaPorNome(const QString &nome) = 0; // sp_get_port_by_name
};
