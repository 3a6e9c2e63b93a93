#pragma once
// Every SQL text of a workshop chain's central history (PostgreSQL), and the
// workstation's own statements that keep what the server has. The server
// keeps the local tables with the same columns, plus the bay (`estacao`) each
// row came from, and the files of evidence by their SHA-256: the server
// itself refuses a file whose bytes do not match its digest. A record whose
// file was missing or changed at the bay arrives without it (no `arquivo`
// row for its digest). Records are inserted once and never changed; every
// value is a bound parameter.
#include "historico/sql_historico.h"

#include <QList>
#include <QString>

namespace sqlCentral {

// The server's schema, migrated by the workstations themselves: each
// migration under an advisory lock (bays starting together take turns), in
// one transaction with its version in versao_esquema. A server at a newer
// version than this program knows is read, never written.
const QList<sqlHistorico::Migracao> &migracoes();
int versaoAtual();
const QString &travarMigracao(); // :chave, held to the transaction's end

// The server's own id, made once at its creation: what a bay records as
// sent is recorded against it, so a server built anew gets everything again.
const QString &lerIdentidade();

// Settings of the sync's session: a statement waiting on a lock or a
// transaction left open by a bay that vanished do not hold the server.
const QStringList &ajustesSessao();

// Writing (each idempotent: a second insert of the same key does nothing).
const QString &registrarEstacao(); // :id, :nome, :visto (its name and last contact kept current)
const QString &inserirRelatorio(); // :estacao and every local column by its name
const QString &inserirLinha();     // :estacao, :relatorio_id, :ordem, :item, :lido, :esperado, :veredito
const QString &inserirRemocao();   // :estacao, :relatorio_id, :removido_em_utc_ms, :removido_em
const QString &arquivoExiste();    // :sha256
const QString &inserirArquivo();   // :sha256, :nome, :tamanho, :conteudo
// Savepoints around each record: one refused for itself does not take the
// rest of its batch with it.
const QString &marcarPonto();
const QString &voltarAoPonto();

// The workstation's side (its SQLite history).
// Records not yet on server :servidor, oldest first, after the cursor
// (:gravado, :id; the first call gives :gravado -1), at most :limite.
const QString &relatoriosPendentes();
const QString &contarRelatoriosPendentes(); // :servidor
// The rows of one record to send (every column by its name).
const QString &lerRelatorioLocal();         // :id
const QString &lerLinhasLocais();           // :id, in order (ordem, item, lido, esperado, veredito)
// Removals not yet on the server whose record is (:servidor), at most :limite.
const QString &remocoesPendentes();
const QString &contarRemocoesPendentes();   // :servidor
const QString &marcarRelatorioEnviado();    // :servidor, :relatorio_id, :quando
const QString &marcarRemocaoEnviada();      // :servidor, :relatorio_id, :quando

} // namespace sqlCentral
