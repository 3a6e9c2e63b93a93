// A program killed while it writes the history (SIGKILL: no clean-up of any
// kind) at 30 moments spread over its start, its schema's creation and its
// writes: every time the file passes SQLite's integrity check, holds every
// record whose commit returned (and at most the one being committed), and no
// record without all of its rows.
#include "ambiente_historico.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <signal.h>
#endif

TEST(HistoricoMorto, KilledAt30MomentsTheFileIsSoundAndHoldsEveryCommittedRecord)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "SIGKILL is a Unix signal";
#else
    PastaHistorico p;
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/historico_escritor_teste");
    qint64 antes = 0;
    int mortesDuranteEscritas = 0;
    for (int i = 0; i < 30; ++i) {
        QProcess filho;
        filho.start(programa, {p.banco()});
        ASSERT_TRUE(filho.waitForStarted(10000));
        QByteArray saida;
        while (!saida.contains("inicio\n") && filho.waitForReadyRead(10000))
            saida += filho.readAllStandardOutput();
        ASSERT_TRUE(saida.contains("inicio\n")) << filho.readAllStandardError().toStdString();
        // 0 to about 600 ms after it starts opening the file, in a scattered order.
        const int espera = (i * 149) % 587 + (i % 7);
        QThread::msleep(espera);
        ASSERT_EQ(::kill(pid_t(filho.processId()), SIGKILL), 0);
        ASSERT_TRUE(filho.waitForFinished(10000));
        saida += filho.readAllStandardOutput();
        const qint64 confirmados = saida.count("ok\n");
        mortesDuranteEscritas += confirmados > 0 ? 1 : 0;

        EXPECT_EQ(valorSql(p.banco(), QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"))
            << "morte " << i << " após " << espera << " ms";
        const qint64 agora = contarRegistros(p.banco());
        EXPECT_GE(agora, antes + confirmados) << "morte " << i;
        EXPECT_LE(agora, antes + confirmados + 1) << "morte " << i;
        EXPECT_EQ(valorSql(p.banco(), QStringLiteral("SELECT COUNT(*) FROM relatorio r WHERE (SELECT COUNT(*) FROM"
                                                     " linha_relatorio l WHERE l.relatorio_id = r.id) <> 5"))
                      .toLongLong(),
                  0)
            << "morte " << i;
        // Each migration at most once.
        EXPECT_LE(valorSql(p.banco(), QStringLiteral("SELECT COUNT(*) FROM versao_esquema")).toInt(),
                  int(sqlHistorico::migracoes().size()));
        antes = agora;
    }
    // The kills did land in the middle of writing, not only before it.
    EXPECT_GE(mortesDuranteEscritas, 20);
    EXPECT_GT(antes, 0);
#endif
}
