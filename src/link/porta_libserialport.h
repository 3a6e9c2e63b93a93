#pragma once
// The production port: libserialport.
#include "link/porta_serial.h"

struct sp_port;

class PortaLibSerialPort : public PortaSerial {
public:
    // sp_get_port_by_name; raises ErroPorta when the library refuses the name.
    explicit PortaLibSerialPort(const QString &nome);
    // Closes the port if still open, so a replaced port never leaks its handle.
    ~PortaLibSerialPort() override;

    QString nome() const override;
    void abrir() override;
    void configurar(const ConfiguracaoPorta &cfg) override;
    int escritaBloqueante(const QByteArray &dados, unsigned timeoutMs) override;
    int escritaNaoBloqueante(const QByteArray &dados) override;
    QByteArray leituraBloqueante(int maximo, unsigned timeoutMs) override;
    int bytesEsperando() override;
    QByteArray leituraNaoBloqueante(int maximo) override;
    qintptr handle() const override;
    // The file descriptor on POSIX systems; none on Windows, where a COM
    // port's handle cannot be watched without overlapped reads.
    qintptr descritorLeitura() const override;
    void fechar() override;
    QString ultimoErro() const override;

private:
    sp_port *m_porta = nullptr;
    QString m_nome;
};

class FabricaLibSerialPort : public FabricaPortas {
public:
    QStringList listarNomes() override;
    std::unique_ptr<PortaSerial> portaPorNome(const QString &nome) override;
};
