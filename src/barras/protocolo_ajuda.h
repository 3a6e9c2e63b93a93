#pragma once
#include <QByteArray>

// What the workstation and the help chat program (ombrelux-ajuda) say to each
// other. The workstation writes the chat page's address as the first line of
// the program's standard input (the address carries the service's token, so
// it never goes on the command line, where every user can read it); later
// lines are requests. The program answers on its standard output, and ends
// when its standard input closes, so it never outlives the workstation.
namespace protocoloAjuda {

inline const QByteArray linhaPronto = QByteArrayLiteral("pronto");   // program -> workstation: window shown
inline const QByteArray linhaFrente = QByteArrayLiteral("frente");   // workstation -> program: come forward
inline const QByteArray prefixoErro = QByteArrayLiteral("erro: ");   // program -> workstation, before it ends

// Exit codes the workstation turns into a message.
constexpr int codigoEnderecoInvalido = 3; // no address, or not an https address
constexpr int codigoRoot = 4;             // the browser engine refuses to run as the administrator

} // namespace protocoloAjuda
