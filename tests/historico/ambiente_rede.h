#pragma once
// The chain's server for the list's and the command's tests: a fresh
// database on the throw-away PostgreSQL server, filled by the workstations'
// own sync (each bay a SQLite history and a reports folder of its own), and
// plain SQL on it for what a test needs to break.
#include "ambiente_historico.h"
#include "servidor_pg.h"

#include "historico/envio_central.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlError>
#include <QUuid>

namespace ambienteRede {

inline QString sha256De(const QByteArray &b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// One bay: its id and name, its records and the PDFs they name (by file name).
struct EstacaoTeste {
    QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString nome;
    QList<historico::RegistroHistorico> registros;
    QHash<QString, QByteArray> pdfs;

    // Record `r` with a PDF of these bytes (its name and digest on record).
    void acrescentar(historico::RegistroHistorico r, const QByteArray &pdf)
    {
        r.sha256Pdf = sha256De(pdf);
        pdfs.insert(r.arquivoPdf, pdf);
        registros << r;
    }
};

struct ServidorRede {
    ServidorPgTeste servidor = servidorPgTeste();
    QString banco;
    QString motivo; // why there is no server (the test skips)

    ServidorRede()
    {
        if (!servidor.disponivel) {
            motivo = servidor.motivo;
            return;
        }
        banco = criarBancoTeste(servidor, &motivo);
        if (banco.isEmpty() && motivo.isEmpty())
            motivo = QStringLiteral("banco de teste não criado");
    }
    bool pronto() const { return !banco.isEmpty(); }

    historico::ConfigCentral config(const QString &estacaoId = {}, const QString &estacaoNome = {}) const
    {
        historico::ConfigCentral c;
        c.host = servidor.host;
        c.porta = servidor.porta;
        c.banco = banco;
        c.usuario = servidor.usuario;
        c.senha = servidor.senha;
        c.estacaoId = estacaoId;
        c.estacaoNome = estacaoNome;
        return c;
    }

    // The bay's records go to the server as its sync sends them; empty when
    // all went, else why not.
    QString enviar(const EstacaoTeste &e) const
    {
        QTemporaryDir dir;
        const QString pasta = dir.filePath(QStringLiteral("RelatoriosNOx"));
        QDir().mkpath(pasta);
        for (auto it = e.pdfs.constBegin(); it != e.pdfs.constEnd(); ++it) {
            QFile f(pasta + QLatin1Char('/') + it.key());
            if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
                return QStringLiteral("PDF não escrito: ") + it.key();
        }
        historico::BancoHistorico local;
        historico::Resultado r = local.abrirArquivo(dir.filePath(QStringLiteral("historico.db")),
                                                    historico::BancoHistorico::Modo::escrita);
        if (r.ok())
            r = local.gravarVarios(e.registros);
        if (!r.ok())
            return r.motivo;
        historico::EnvioCentral envio(config(e.id, e.nome), {pasta, dir.filePath(QStringLiteral("Dados"))});
        historico::ResultadoEnvio res = envio.conectar();
        for (int i = 0; res.ok() && !res.fim && i < 50; ++i)
            res = envio.enviarLote(local);
        if (!res.ok())
            return res.resultado.motivo;
        return res.fim ? QString() : QStringLiteral("o envio não terminou");
    }

    // One statement as the server's superuser; empty when it ran, else why not.
    QString executar(const QString &sql) const
    {
        const QString nome = QUuid::createUuid().toString();
        QString erro;
        {
            QSqlDatabase db = conexaoTeste(servidor, banco, nome);
            if (!db.open()) {
                erro = db.lastError().text();
            } else {
                QSqlQuery q(db);
                if (!q.exec(sql))
                    erro = q.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
        return erro;
    }

    // The server stops checking a file's bytes against its digest, and the
    // bytes kept under `sha256` change.
    QString adulterarArquivo(const QString &sha256) const
    {
        const QString soltar = executar(QStringLiteral(
            "DO $$ DECLARE c record; BEGIN FOR c IN SELECT conname FROM pg_constraint"
            " WHERE conrelid = 'arquivo'::regclass AND contype = 'c' LOOP"
            " EXECUTE 'ALTER TABLE arquivo DROP CONSTRAINT ' || quote_ident(c.conname); END LOOP; END $$"));
        if (!soltar.isEmpty())
            return soltar;
        return executar(QStringLiteral("UPDATE arquivo SET conteudo = convert_to('%PDF-1.4 outro', 'UTF8')"
                                       " WHERE sha256 = '%1'")
                            .arg(sha256));
    }
};

// A port on the loopback where nothing listens: the connection is refused
// at once.
inline constexpr int kPortaFechada = 1;

} // namespace ambienteRede
using namespace ambienteRede;
