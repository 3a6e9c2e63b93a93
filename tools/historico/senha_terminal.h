#pragma once
#include <QString>
#include <optional>

// Asks for a password on the terminal itself (not standard input, which may
// be a pipe), without echoing it. Nothing when there is no terminal.
std::optional<QString> pedirSenhaTerminal(const QString &pergunta);
