#pragma once
// A workshop chain's central history: where its PostgreSQL server is and who
// this workstation is in it. Without a server configured nothing changes;
// the local history stays the first write either way.
#include <QString>

namespace historico {

struct ConfigCentral {
    QString host;
    int porta = 5432;
    QString banco;
    QString usuario;
    QString senha;            // from the key store only
    bool tls = false;         // sslmode=verify-full when true, else sslmode=disable
    QString certificadoAc;    // sslrootcert when tls (empty: libpq's default)
    QString estacaoId;        // UUID of this workstation
    QString estacaoNome;      // the bay's name
    int novaTentativaMs = 5000; // first wait after a failure; doubles up to 60 s
    bool ativo() const { return !host.isEmpty() && !banco.isEmpty() && !usuario.isEmpty(); }
    bool operator==(const ConfigCentral &) const = default;
};

enum class EstadoCentral { desligado, sincronizado, aguardando, inacessivel };

// Opens a QPSQL connection named `nome` on the calling thread (connect_timeout, keepalives,
// tcp_user_timeout, sslmode); false + motivo when it cannot. Never logs the password.
bool abrirConexaoCentral(const ConfigCentral &c, const QString &nome, QString *motivo);

// libpq's reasons run over several lines of advice: the first says what
// happened, and is what a status bar or a log line shows.
QString resumirMotivo(const QString &motivo);

} // namespace historico
