#pragma once
// Sending the local history to a workshop chain's server: the records and
// removals it does not have yet, oldest first, in batches, with the files of
// evidence they name. A batch is one transaction on the server; what it held
// is recorded locally as sent only after the server committed, so a failure
// in between sends it again and the server ignores it. Works on the caller's
// thread with connections of its own (the sync's thread).
#include "historico/banco_historico.h"
#include "historico/config_central.h"

#include <QSet>
#include <QString>

namespace historico {

// Where the files a record names are: PDFs in the reports folder, readings
// logs in the data folder.
struct PastasEvidencia {
    QString relatorios;
    QString dados;
};

// How a step ended; `doServidor`: whose failure it was (the server's, or
// the workstation's own database).
struct ResultadoEnvio {
    Resultado resultado;
    bool doServidor = true;
    int enviados = 0; // records and removals now on the server
    bool fim = false; // nothing more to send in this pass

    bool ok() const { return resultado.ok(); }
};

class EnvioCentral {
public:
    EnvioCentral(const ConfigCentral &config, const PastasEvidencia &pastas);
    ~EnvioCentral();
    EnvioCentral(const EnvioCentral &) = delete;
    EnvioCentral &operator=(const EnvioCentral &) = delete;

    // Connects (when not yet), brings the server's schema up to date, learns
    // the server's id and says who this bay is. A server of a newer schema is
    // not written: somenteLeitura.
    ResultadoEnvio conectar();
    void desconectar();
    bool conectado() const;
    QString servidorId() const { return m_servidorId; }

    // A new pass starts from the oldest record not yet sent.
    void recomecar();
    // Sends the next batch of records (then of removals) the server lacks.
    ResultadoEnvio enviarLote(BancoHistorico &local);
    // Operations still to send to this server (records and removals).
    int pendentes(BancoHistorico &local, Resultado *r = nullptr);

    // Limits of one batch.
    int maximoRegistros = 50;
    qint64 maximoBytes = 32 * 1024 * 1024;

private:
    struct Arquivo;
    struct Registro;

    ResultadoEnvio _migrar();
    ResultadoEnvio _lerPendentes(BancoHistorico &local, QList<Registro> *lote, int *lidos);
    ResultadoEnvio _enviarRegistros(BancoHistorico &local, QList<Registro> &lote);
    ResultadoEnvio _enviarRemocoes(BancoHistorico &local);
    Resultado _enviarRegistro(const Registro &r);
    Resultado _enviarArquivo(const Arquivo &a);
    Resultado _exec(const QString &sql);
    Arquivo _lerArquivo(const QString &pasta, const QString &nome, const QString &sha256, qint64 limite,
                        const QString &idRegistro);

    ConfigCentral m_config;
    PastasEvidencia m_pastas;
    QString m_nomeConexao;
    QString m_servidorId;
    bool m_migrado = false;
    // Cursor of the pass (records after it are still to look at).
    qint64 m_cursorGravado = -1;
    QString m_cursorId;
    bool m_registrosFeitos = false;
    // Refused by the server for themselves: not tried again until restart.
    QSet<QString> m_recusados;
    // Files already told missing or changed.
    QSet<QString> m_avisados;
};

} // namespace historico
