#pragma once
#include <QByteArray>

// What the workstation and the version document's fetcher (ombrelux-versao)
// say to each other. The fetch runs in that short-lived program so the TLS
// library and the system's certificate store are loaded there, for one
// request, and never stay in the workstation's memory.
//
// The workstation writes the request on the program's standard input, one
// "name value" line each, ended by an empty line; the address travels there
// and never on the command line. It keeps the input open until the answer
// came: the program ends when its input closes, so it never outlives the
// workstation.
//
// The program answers on its standard output with one line, "status <code>"
// or "erro <why>"; after "status 200" the rest of the output is the
// document's body, at most tamanhoMaximo bytes.
namespace protocoloVersao {

inline const QByteArray endereco = QByteArrayLiteral("endereco");       // the https address, fully encoded
inline const QByteArray inatividadeMs = QByteArrayLiteral("inatividade"); // ms without data that end the request
inline const QByteArray prazoMs = QByteArrayLiteral("prazo");           // ms for the whole request
// A certificate authority trusted besides the system's (PEM, base64 on one
// line; may repeat). The system's authorities stay trusted and the server's
// certificate is always verified.
inline const QByteArray autoridade = QByteArrayLiteral("autoridade");

inline const QByteArray status = QByteArrayLiteral("status");
inline const QByteArray erro = QByteArrayLiteral("erro");

// The document is a few lines of JSON; anything larger is refused.
constexpr qsizetype tamanhoMaximo = 64 * 1024;

// Exit code of a request the program could not read (no address, or not https).
constexpr int codigoPedidoInvalido = 3;

} // namespace protocoloVersao
