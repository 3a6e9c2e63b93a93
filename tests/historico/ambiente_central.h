#pragma once
// The central history's tests: a database of their own on the throw-away
// PostgreSQL server (skipped with the reason where it is not running), a
// workstation's folders (history, reports, readings logs) and records whose
// PDF and log are real files with their real SHA-256.
#include "ambiente_historico.h"
#include "servidor_pg.h"

#include "historico/config_central.h"
#include "historico/envio_central.h"
#include "historico/historico.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariantList>

namespace ambienteCentral {

inline QString sha256Hex(const QByteArray &dados)
{
    return QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex());
}

inline bool escreverArquivo(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dados) == dados.size();
}

// A database of the test's own on a server (the fixture's, or one given).
struct BancoCentralTeste {
    explicit BancoCentralTeste(const ServidorPgTeste &s = servidorPgTeste()) : servidor(s)
    {
        motivo = s.motivo;
        if (s.disponivel)
            banco = criarBancoTeste(s, &motivo);
    }
    bool pronto() const { return !banco.isEmpty(); }

    // A bay of this database; `porta` 0: the server's own port.
    historico::ConfigCentral config(const QString &nomeEstacao = QStringLiteral("Box 1"), int porta = 0) const
    {
        historico::ConfigCentral c;
        c.host = servidor.host;
        c.porta = porta ? porta : servidor.porta;
        c.banco = banco;
        c.usuario = servidor.usuario;
        c.senha = servidor.senha;
        c.estacaoId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        c.estacaoNome = nomeEstacao;
        c.novaTentativaMs = 100;
        return c;
    }

    // The rows a statement gives (empty, with `erro`, when it fails).
    QList<QVariantList> linhas(const QString &sql, const QVariantList &valores = {}, QString *erro = nullptr) const
    {
        const QString nome = QUuid::createUuid().toString();
        QList<QVariantList> saida;
        {
            QSqlDatabase db = conexaoTeste(servidor, banco, nome);
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare(sql);
                for (const QVariant &v : valores)
                    q.addBindValue(v);
                if (q.exec()) {
                    while (q.next()) {
                        QVariantList l;
                        for (int i = 0; i < q.record().count(); ++i)
                            l << q.value(i);
                        saida << l;
                    }
                } else if (erro) {
                    *erro = q.lastError().nativeErrorCode() + QLatin1Char(' ') + q.lastError().databaseText();
                }
            } else if (erro) {
                *erro = db.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
        return saida;
    }
    QVariant valor(const QString &sql, const QVariantList &valores = {}) const
    {
        const QList<QVariantList> l = linhas(sql, valores);
        return l.isEmpty() || l.first().isEmpty() ? QVariant() : l.first().first();
    }
    qint64 contar(const QString &tabela) const
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLongLong();
    }

    ServidorPgTeste servidor;
    QString banco;
    QString motivo;
};

// A server of the test's own: stopping it touches no other test.
struct ServidorProprio {
    QTemporaryDir dir;
    ServidorPgTeste s = iniciarServidorProprio(dir.path());
    ~ServidorProprio() { encerrarServidor(s); }
};

// A workstation: its history file, reports folder and logs folder.
struct EstacaoTeste {
    PastaHistorico pasta;
    QString banco() const { return pasta.banco(); }
    QString relatorios() const { return pasta.relatorios(); }
    QString dados() const
    {
        QDir(pasta.dir.path()).mkpath(QStringLiteral("Dados"));
        return pasta.dir.filePath(QStringLiteral("Dados"));
    }
    historico::PastasEvidencia pastas() const { return {relatorios(), dados()}; }
    historico::ConfigHistorico configHistorico() const
    {
        historico::ConfigHistorico c;
        c.caminhoBanco = banco();
        c.pastaRelatorios = relatorios();
        c.pastaDados = dados();
        return c;
    }

    // A record whose PDF and readings log are written, with their digests.
    historico::RegistroHistorico registroComArquivos(int n, int tamanho = 3000) const
    {
        historico::RegistroHistorico r = registroExemplo(n);
        r.arquivoPdf = QStringLiteral("Relatorio_%1_%2.pdf").arg(n).arg(r.id.left(8));
        r.registroLeituras = QStringLiteral("TelaTesteSonda_%1_%2.csv").arg(n).arg(r.id.left(8));
        QByteArray pdf = "%PDF-1.4\n% " + r.id.toLatin1() + "\n";
        while (pdf.size() < tamanho)
            pdf += QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ' ';
        pdf += "\n%%EOF\n";
        const QByteArray csv = "tempo,NOx (ppm)\n2026-03-01T14:05:09,"
            + QByteArray::number(100 + n) + "\n" + r.id.toLatin1() + "\n";
        escreverArquivo(QDir(relatorios()).filePath(r.arquivoPdf), pdf);
        escreverArquivo(QDir(dados()).filePath(r.registroLeituras), csv);
        r.sha256Pdf = sha256Hex(pdf);
        r.sha256Registro = sha256Hex(csv);
        return r;
    }
};

// The digest of a file in a folder, as it is on disk now.
inline QString sha256DoArquivo(const QString &pasta, const QString &nome)
{
    QFile f(QDir(pasta).filePath(nome));
    return f.open(QIODevice::ReadOnly) ? sha256Hex(f.readAll()) : QString();
}

} // namespace ambienteCentral
using namespace ambienteCentral;
