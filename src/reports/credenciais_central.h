#pragma once
// The central history's secrets in the key store: the server's password and
// this workstation's id. The password is never written to the configuration
// file nor to the log, and no screen shows it back.
//
// On Windows the stored password is sealed with DPAPI for the user's account
// (CryptProtectData): a copy of the key store file taken to another account
// or machine does not open. Elsewhere it is kept as typed, and its protection
// is the key store file's: readable and writable by its owner only, in a
// folder closed to others.
#include "reports/armazenamento_seguro.h"

#include <QString>
#include <optional>

namespace credenciaisCentral {

inline const QString chaveSenha = QStringLiteral("senha servidor central");
inline const QString chaveEstacaoId = QStringLiteral("estacao id");

// Throws ErroArmazenamento when the store refuses it (or, on Windows, DPAPI).
void guardarSenha(const ArmazenamentoSeguro &store, const QString &senha);
// Throws ErroArmazenamento when the store fails.
void apagarSenha(const ArmazenamentoSeguro &store);
// Whether one is stored (a failing store: no).
bool haSenha(const ArmazenamentoSeguro &store);
// The stored password; absent when none, when the store fails or when it does
// not open here (sealed for another account). Never logs its value.
std::optional<QString> lerSenha(const ArmazenamentoSeguro &store);

// This workstation's id in the chain: a UUID made at its first use and kept.
// Throws ErroArmazenamento when a new one cannot be kept (an id that changed
// at every start would show the chain a new workstation each time).
QString estacaoId(const ArmazenamentoSeguro &store);

} // namespace credenciaisCentral
