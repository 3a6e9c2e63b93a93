#pragma once
// One serial port, by its name, over libserialport: what a bench program
// connects to with --porta instead of the in-process simulated equipment
// (bench/serial_real.sh puts the stand-alone equipment on that port).
#include "link/porta_serial.h"

class UmaPorta : public FabricaPortas {
public:
    explicit UmaPorta(QString nome);
    QStringList listarNomes() override;
    std::unique_ptr<PortaSerial> portaPorNome(const QString &nome) override;

private:
    QString m_nome;
};
