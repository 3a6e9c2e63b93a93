// The workstation program started over a reports folder that already holds
// reports: the history starts with the window, so they are indexed at the
// first start (no report need be saved first); a history file that no longer
// reads is kept aside, rebuilt from the folder, and the technician is told
// once.
#include "estacao_isolada.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>

namespace {

QString pastaRelatorios(const EstacaoIsolada &e)
{
    return e.home.path() + QStringLiteral("/TalvoranRel/RelatoriosNOx");
}

QString banco(const EstacaoIsolada &e)
{
    return e.home.path() + QStringLiteral("/TalvoranRel/historico.db");
}

// Two reports from before the history, and a start that is not the first
// (no first-run report is written, so nothing but the start-up opens the
// history).
void prepararCasa(const EstacaoIsolada &e)
{
    QDir().mkpath(pastaRelatorios(e));
    for (const char *nome : {"RelatorioOmbrelux_OS11_01_02_2025_10_00_00.pdf", "RelatorioOmbrelux_OS12_02_02_2025_10_00_00.pdf"}) {
        QFile f(pastaRelatorios(e) + QLatin1Char('/') + QLatin1String(nome));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("%PDF-1.4\n% ") + nome + "\n%%EOF\n");
    }
    QDir().mkpath(e.configuracaoUsuario() + QStringLiteral("/Talvoran/ombrelux"));
    QFile ini(e.configuracaoUsuario() + QStringLiteral("/Talvoran/ombrelux/armazenamento.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[General]\nalreadyLaunched=true\nnumero%20relatorio=3\n");
}

qint64 registros(const QString &caminho)
{
    const QString nome = QUuid::createUuid().toString();
    qint64 n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(caminho);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM relatorio")) && q.next())
                n = q.value(0).toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return n;
}

void encerrar(EstacaoIsolada &e)
{
    ::kill(pid_t(e.processo.processId()), SIGTERM);
    ASSERT_TRUE(e.esperarFim()) << e.saida().toStdString();
}

} // namespace

TEST(EstacaoHistorico, ReportsAlreadyInTheFolderAreIndexedAtTheFirstStart)
{
    EstacaoIsolada estacao;
    prepararCasa(estacao);
    ASSERT_FALSE(QFile::exists(banco(estacao)));
    estacao.iniciar();
    ASSERT_TRUE(estacao.esperarLinha(QStringLiteral("Histórico: 2 relatório(s) da pasta indexado(s)")))
        << estacao.saida().toStdString();
    ASSERT_NO_FATAL_FAILURE(encerrar(estacao));
    EXPECT_EQ(registros(banco(estacao)), 2);
}

TEST(EstacaoHistorico, UnreadableHistoryIsRebuiltAtStartAndTheTechnicianToldOnce)
{
    EstacaoIsolada estacao;
    prepararCasa(estacao);
    {
        QFile f(banco(estacao));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("isto nao e um banco de dados\n").repeated(100));
    }
    estacao.iniciar();
    ASSERT_TRUE(estacao.esperarLinha(QStringLiteral("Histórico recriado a partir de 2 relatório(s) da pasta")))
        << estacao.saida().toStdString();
    // Past the splash, into the menu.
    ASSERT_TRUE(estacao.esperarLinha(QStringLiteral("on Init"))) << estacao.saida().toStdString();
    QTest::qWait(1500);
    int avisos = 0;
    for (const QString &l : estacao.linhas())
        avisos += l.startsWith(QStringLiteral("O arquivo do histórico de testes estava ilegível")) ? 1 : 0;
    EXPECT_EQ(avisos, 1) << estacao.saida().toStdString();
    ASSERT_NO_FATAL_FAILURE(encerrar(estacao));
    EXPECT_EQ(registros(banco(estacao)), 2);
    const QStringList guardados =
        QDir(estacao.home.path() + QStringLiteral("/TalvoranRel")).entryList({QStringLiteral("historico.db.*.ilegivel")});
    EXPECT_EQ(guardados.size(), 1);
}

#endif
