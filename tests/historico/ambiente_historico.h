/*
 * Test fixtures for the SQLite history. registroExemplo builds a record with every field set,
 * varied by n. PastaHistorico gives a temporary folder whose methods name the database file, the
 * queue file and the reports folder. valorSql and contarRegistros read the file through a
 * connection of their own, apart from the library under test.
 */
#pragma once
// A history on a real SQLite file in a temporary folder, records made to
// order, and plain SQL to look at what the file holds.
#include "historico/banco_historico.h"
#include "historico/consulta_historico.h"
#include "historico/registro_historico.h"

#include <QDir>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>
#include <ostream>

namespace historico {
// Failure messages name the record's fields.
inline void PrintTo(const RegistroHistorico &r, std::ostream *os)
{
    *os << QJsonDocument(paraJson(r)).toJson(QJsonDocument::Compact).toStdString();
}
} // namespace historico

namespace ambienteHistorico {

// A record with every field filled; `n` makes it differ from the others.
inline historico::RegistroHistorico registroExemplo(int n)
{
    historico::RegistroHistorico r;
    // novoId gives each call its own id, so records from the same n still differ.
    r.id = historico::RegistroHistorico::novoId();
    // The number is offset by n, so n = 3 gives 103.
    r.numero = 100 + n;
    r.teste = QStringLiteral("titulobancada");
    r.titulo = QStringLiteral("Teste de bancada da sonda NOx");
    // The date is 1 March 2026 plus n days at 14:05:09 with a fixed UTC-3 offset, so n = 2 gives 3
    // March.
    r.lidoEm = QDateTime(QDate(2026, 3, 1).addDays(n), QTime(14, 5, 9), QTimeZone(-3 * 3600));
    // Odd n gives a failed record and even n a passed one; textoConclusao follows the same parity.
    r.conclusao = n % 2 ? historico::Conclusao::reprovado : historico::Conclusao::aprovado;
    r.textoConclusao = n % 2 ? QStringLiteral("Reprovado por: NOx elevado") : QStringLiteral("Aprovado");
    r.notaTabela = QStringLiteral("O2 não medido");
    r.nomeCliente = QStringLiteral("Cliente %1").arg(n);
    r.nomeTecnico = QStringLiteral("Inês Peçanha");
    r.ordemServico = QStringLiteral("OS-%1").arg(n);
    r.serialEquipamento = QStringLiteral("100D");
    r.partNumber = QStringLiteral("PN-%1").arg(n % 3);
    r.serialNumber = QStringLiteral("SN-%1").arg(n);
    r.observacoes = QStringLiteral("linha 1\nlinha 2");
    // Some damage fields are left as empty QStrings so that records mix filled and empty values.
    r.semAvarias = QString();
    r.danosFisicos = QStringLiteral("Danos físicos");
    r.terminaisAmassados = QString();
    r.sinaisViolacao = QStringLiteral("Sinais de violação");
    r.fiacaoRompida = QString();
    r.conectorQuebrado = QStringLiteral("Conector quebrado");
    r.outrasAvarias = QStringLiteral("Rosca espanada");
    r.fotos = {QStringLiteral("a.jpg"), QStringLiteral("b.png")};
    r.veiculo = QStringLiteral("Scania P360");
    r.placa = QStringLiteral("ABC-1D%1").arg(n % 10);
    r.vin = QStringLiteral("9BWZZZ377VT00%1").arg(4250 + n);
    r.odometroKm = 120000 + n;
    r.linhas = {{QStringLiteral("NOx"), QStringLiteral("120 ppm"), QStringLiteral("0 - 1500"), QStringLiteral("Aprovado")},
                {QStringLiteral("Aquecedor"), QStringLiteral("OFF"), QStringLiteral("ON"), QStringLiteral("Reprovado")},
                {QStringLiteral("Tensão"), QStringLiteral("24.1 V"), QString(), QString()}};
    r.arquivoPdf = QStringLiteral("RelatorioOmbrelux_OS%1_01_03_2026_14_05_09.pdf").arg(n);
    // The digests are fixed 64-character strings; no PDF or log file is written here.
    r.sha256Pdf = QString(64, QLatin1Char('a'));
    r.registroLeituras = QStringLiteral("TelaTesteSonda_20260301_140509.csv");
    r.sha256Registro = QString(64, QLatin1Char('b'));
    r.registroCompleto = false;
    r.registroPerdido = false;
    r.versaoEstacao = QStringLiteral("1.1.9");
    r.serialEquip = QStringLiteral("20231");
    r.versaoHardware = QStringLiteral("1.2.0");
    r.versaoSoftware = QStringLiteral("2.5.1");
    return r;
}

// A folder with the database path in it.
struct PastaHistorico {
    // QTemporaryDir deletes the folder and everything in it when the struct is destroyed.
    QTemporaryDir dir;
    // banco and fila only build paths; nothing is created on disk.
    QString banco() const { return dir.filePath(QStringLiteral("historico.db")); }
    QString fila() const { return dir.filePath(QStringLiteral("historico.fila")); }
    QString relatorios() const
    {
        // mkpath also succeeds when the folder already exists, so calling this again is harmless.
        QDir(dir.path()).mkpath(QStringLiteral("RelatoriosNOx"));
        return dir.filePath(QStringLiteral("RelatoriosNOx"));
    }
};

// Plain SQL on the file, outside the library: one value.
inline QVariant valorSql(const QString &banco, const QString &sql)
{
    // A UUID connection name keeps this connection apart from any other registered with
    // QSqlDatabase.
    const QString nome = QUuid::createUuid().toString();
    QVariant v;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(banco);
        if (db.open()) {
            QSqlQuery q(db);
            // Only the first column of the first row is kept; a failed open, a bad statement or no
            // rows leaves an invalid QVariant.
            if (q.exec(sql) && q.next())
                v = q.value(0);
        }
        db.close();
    }
    // The db and the query leave scope before removeDatabase, so the connection is no longer in
    // use when it is removed.
    QSqlDatabase::removeDatabase(nome);
    return v;
}

inline qint64 contarRegistros(const QString &banco)
{
    // An invalid QVariant converts to 0, so a missing file or table counts as zero records.
    return valorSql(banco, QStringLiteral("SELECT COUNT(*) FROM relatorio")).toLongLong();
}

} // namespace ambienteHistorico
using namespace ambienteHistorico;
