// What cannot be written waits: in the queue file beside the database while
// the database is locked (and that file outlives the program), in memory
// when the disk is read-only; either way it is written once the database
// takes writes again, and the user is told once.
#include "ambiente_historico.h"
#include "ambiente_teste.h"
#include "namespace_montagem.h"

#include "historico/fila_historico.h"
#include "historico/historico.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace historico;

// Lets gtest print a QString in a failed expectation as quoted text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The retry period defaults to 60000 ms, longer than any of these tests runs, so only a test that
// passes a shorter one sees a retry happen; esperaOcupadoMs is kept at 50.
ConfigHistorico configuracao(const QString &banco, int novaTentativaMs = 60000)
{
    ConfigHistorico c;
    c.caminhoBanco = banco;
    c.novaTentativaMs = novaTentativaMs;
    c.esperaOcupadoMs = 50;
    return c;
}

// Another program holding the database's write lock while it lives.
class Trava {
public:
    // The connection name comes from a fresh UUID, so it never clashes with another Trava or with
    // the connections of the code under test. BEGIN IMMEDIATE takes SQLite's write lock and holds
    // it until the destructor. ok() is true only if both the open and the BEGIN succeeded.
    explicit Trava(const QString &banco) : m_nome(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
        db.setDatabaseName(banco);
        m_ok = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    // ROLLBACK gives the write lock back.
    ~Trava()
    {
        {
            // The handle lives in its own block so it is destroyed before removeDatabase;
            // otherwise Qt would report the connection as still in use.
            QSqlDatabase db = QSqlDatabase::database(m_nome, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(m_nome);
    }
    bool ok() const { return m_ok; }

private:
    QString m_nome;
    bool m_ok = false;
};

// True only when mount exits with status 0.
bool montar(const QString &opcoes, const QString &pasta)
{
    return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), opcoes, pasta}) == 0;
}

} // namespace

TEST(FilaHistorico, LockedDatabaseQueuesInAFileThatTheNextStartWrites)
{
    PastaHistorico p;
    {
        // The database file and its tables exist before the lock is taken, so each later write
        // fails on the lock and not on a missing file.
        BancoHistorico b;
        ASSERT_TRUE(b.abrirArquivo(p.banco(), BancoHistorico::Modo::escrita).ok());
    }
    const RegistroHistorico r1 = registroExemplo(1);
    const RegistroHistorico r2 = registroExemplo(2);
    // A fixed instant, so the removal time read back at the end can be compared exactly.
    const QDateTime removido = QDateTime::fromMSecsSinceEpoch(1'790'000'000'000);
    {
        Trava trava(p.banco());
        ASSERT_TRUE(trava.ok());
        Historico h(configuracao(p.banco()));
        QSignalSpy indisponivel(&h, &Historico::indisponivel);
        h.gravar(r1);
        h.marcarRemovido(r1.id, removido);
        h.gravar(r2);
        // The signal is queued from the history's thread, so events must be processed before the
        // spy can count it.
        ASSERT_TRUE(h.aguardar());
        QCoreApplication::processEvents();
        // Three entries: the two records and the removal, each queued on its own.
        EXPECT_EQ(h.pendentes(), 3);
        // Three failed writes, one signal.
        EXPECT_EQ(indisponivel.count(), 1);
        // On disk, in order, before the program ends.
        const QList<Pendente> naFila = FilaHistorico(p.banco()).carregar();
        ASSERT_EQ(naFila.size(), 3);
        EXPECT_EQ(naFila[0].registro, r1);
        EXPECT_EQ(naFila[1].tipo, Pendente::Tipo::remocao);
        EXPECT_EQ(naFila[1].quando, removido);
        EXPECT_EQ(naFila[2].registro, r2);
    }
    // Trava and Historico are gone, yet nothing reached the database; everything is still in the
    // queue file.
    EXPECT_EQ(contarRegistros(p.banco()), 0);

    // The next start, with the database free again.
    Historico h(configuracao(p.banco()));
    ASSERT_TRUE(h.aguardar());
    EXPECT_EQ(h.pendentes(), 0);
    // The queue file is deleted once its entries are in the database.
    EXPECT_FALSE(QFile::exists(p.fila()));
    BancoHistorico b;
    ASSERT_TRUE(b.abrirArquivo(p.banco(), BancoHistorico::Modo::leitura).ok());
    EXPECT_EQ(registro(b, r1.id), r1);
    EXPECT_EQ(registro(b, r2.id), r2);
    EXPECT_EQ(removidoEm(b, r1.id), removido);
}

TEST(FilaHistorico, AQueueLineCutShortByACrashIsSkippedTheRestIsKept)
{
    PastaHistorico p;
    Pendente a;
    a.registro = registroExemplo(1);
    Pendente b;
    b.registro = registroExemplo(2);
    ASSERT_TRUE(FilaHistorico(p.banco()).salvar({a, b}));
    QFile f(p.fila());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Cutting 40 bytes off the end damages only the last entry, so the first is still read and a
    // warning is filled in.
    f.resize(f.size() - 40);
    f.close();
    QString aviso;
    const QList<Pendente> lidos = FilaHistorico(p.banco()).carregar(&aviso);
    ASSERT_EQ(lidos.size(), 1);
    EXPECT_EQ(lidos.first().registro, a.registro);
    EXPECT_FALSE(aviso.isEmpty());
}

// Root writes through file modes, so the disk itself is made read-only: a
// tmpfs of the test's own, remounted.
TEST(FilaHistorico, ReadOnlyDiskKeepsTheRecordsInMemoryUntilItTakesWritesAgain)
{
    // Outside the mount namespace the test hands itself to rodarDentro with an 8 MB tmpfs and
    // returns. The checks below run only in the pass where dentro() is true.
    if (!namespaceMontagem::dentro()) {
        namespaceMontagem::rodarDentro(QStringLiteral("size=8m"));
        return;
    }
    const QString pasta = namespaceMontagem::pasta();
    const QString banco = pasta + QStringLiteral("/historico.db");
    {
        BancoHistorico b;
        ASSERT_TRUE(b.abrirArquivo(banco, BancoHistorico::Modo::escrita).ok());
        // One record goes in while the disk still takes writes, so the final count of 3 is this
        // record plus r2 and r3.
        ASSERT_TRUE(b.gravar(registroExemplo(1)).ok());
    }
    ASSERT_TRUE(montar(QStringLiteral("remount,ro"), pasta));

    // A 100 ms retry period, so several retries fail during the 300 ms wait below.
    Historico h(configuracao(banco, 100));
    QSignalSpy indisponivel(&h, &Historico::indisponivel);
    QSignalSpy disponivel(&h, &Historico::disponivel);
    const RegistroHistorico r2 = registroExemplo(2);
    const RegistroHistorico r3 = registroExemplo(3);
    h.gravar(r2);
    h.gravar(r3);
    ASSERT_TRUE(h.aguardar());
    ASSERT_TRUE(esperarAte([&] { return indisponivel.count() > 0; }, 5000));
    QTest::qWait(300); // a few more tries fail without telling again
    EXPECT_EQ(h.pendentes(), 2);
    EXPECT_EQ(indisponivel.count(), 1);
    // The disk takes no file either, so the queue lives only in memory.
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/historico.fila")));

    ASSERT_TRUE(montar(QStringLiteral("remount,rw"), pasta));
    // The next retry after the remount writes both records; disponivel is emitted once.
    ASSERT_TRUE(esperarAte([&] { return h.pendentes() == 0 && disponivel.count() == 1; }, 10000));
    EXPECT_EQ(contarRegistros(banco), 3);
    BancoHistorico b;
    ASSERT_TRUE(b.abrirArquivo(banco, BancoHistorico::Modo::leitura).ok());
    EXPECT_EQ(registro(b, r3.id), r3);
    // The retried writes left the database file sound.
    EXPECT_EQ(valorSql(banco, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}
