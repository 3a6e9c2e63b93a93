/*
 * A port factory that lists only its one stored name and opens any name it is asked for over
 * libserialport.
 */
#include "uma_porta.h"

#include "link/porta_libserialport.h"

UmaPorta::UmaPorta(QString nome) : m_nome(std::move(nome)) {}

QStringList UmaPorta::listarNomes()
{
    return {m_nome};
}

std::unique_ptr<PortaSerial> UmaPorta::portaPorNome(const QString &nome)
{
    // The name asked for is opened as given, without checking that it matches m_nome.
    return std::make_unique<PortaLibSerialPort>(nome);
}
