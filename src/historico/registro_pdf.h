#pragma once
// A report carries its own history record in its XMP metadata, beside the
// readings log's digest, so a lost or damaged database can be built again
// from the reports folder. The record travels as base64 of its JSON: no
// customer's text can ever close the element early or upset a reader that
// looks for the other elements by pattern. The PDF cannot hold its own
// digest nor be sure of its final name, so those two come from the file.
#include "historico/registro_historico.h"

#include <QByteArray>
#include <optional>

namespace historico {

// The element to place inside the packet's rdf:Description.
QByteArray elementoXmp(const RegistroHistorico &r);

// `pacote` with the element placed before its closing rdf:Description (the
// packet unchanged when it has none).
QByteArray comElementoXmp(const QByteArray &pacote, const RegistroHistorico &r);

// The record a PDF carries (the last one, when an update appended another);
// nothing when it carries none or it does not read as a record.
std::optional<RegistroHistorico> registroDoPdf(const QByteArray &pdf);

} // namespace historico
