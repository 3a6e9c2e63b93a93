// Load: 20 workstations (programs of their own, each with its home and
// history) save 500 reports each while the server is stopped and started
// twice. In the end the server holds the 10,000 records once each, every
// bay's 500, and every file with the bytes on its workstation's disk.
// Prints how long the server took to catch up after the last restart and
// the records per second it took in over the whole run.
#include "ambiente_central.h"
#include "ambiente_teste.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace historico;

namespace {

int doAmbiente(const char *nome, int padrao)
{
    const int v = qEnvironmentVariableIntValue(nome);
    return v > 0 ? v : padrao;
}

// Waits (looking twice a second: each look is a connection) until the
// server holds at least `n` records.
bool esperarServidor(const BancoCentralTeste &central, qint64 n, int ms)
{
    QElapsedTimer t;
    t.start();
    while (central.contar(QStringLiteral("relatorio")) < n) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(500);
    }
    return true;
}

} // namespace

TEST(CentralCarga, TwentyBaysSaving500ReportsEachThroughTwoServerRestartsEndWithEveryRecordOnceAndEveryFileIntact)
{
    ServidorProprio servidor;
    if (!servidor.s.disponivel)
        GTEST_SKIP() << servidor.s.motivo.toStdString();
    BancoCentralTeste central(servidor.s);
    ASSERT_TRUE(central.pronto()) << central.motivo.toStdString();
    const int estacoes = doAmbiente("OMBRELUX_CARGA_ESTACOES", 20);
    const int porEstacao = doAmbiente("OMBRELUX_CARGA_REGISTROS", 500);
    const qint64 total = qint64(estacoes) * porEstacao;

    QTemporaryDir casas;
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/historico_central_carga_filho");
    std::vector<std::unique_ptr<QProcess>> filhos;
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < estacoes; ++i) {
        const QString casa = casas.filePath(QStringLiteral("estacao%1").arg(i));
        QDir().mkpath(casa);
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), casa);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(programa, {servidor.s.dir, central.banco, casa, QString::number(i), QString::number(porEstacao)});
        ASSERT_TRUE(p->waitForStarted(10000)) << programa.toStdString();
        filhos.push_back(std::move(p));
    }

    // Stopped (as a crash stops it) twice while the bays save and send.
    for (const double fracao : {0.2, 0.6}) {
        ASSERT_TRUE(esperarServidor(central, qint64(total * fracao), 300000));
        ASSERT_TRUE(pararServidor(servidor.s));
        QTest::qWait(3000);
        ASSERT_TRUE(iniciarServidor(servidor.s));
    }
    const qint64 volta = relogio.elapsed();
    ASSERT_TRUE(esperarServidor(central, total, 600000)) << central.contar(QStringLiteral("relatorio")) << " of " << total;
    const qint64 fim = relogio.elapsed();
    std::printf("carga: %d estações x %d relatórios; servidor completo %.1f s após o último reinício;"
                " %.0f registros/s no servidor (%lld em %.1f s)\n",
                estacoes, porEstacao, (fim - volta) / 1000.0, total * 1000.0 / fim, total, fim / 1000.0);
    std::fflush(stdout);

    for (int i = 0; i < estacoes; ++i) {
        QProcess &p = *filhos[i];
        ASSERT_TRUE(p.state() == QProcess::NotRunning || p.waitForFinished(300000)) << "estação " << i;
        const QByteArray saida = p.readAllStandardOutput();
        EXPECT_EQ(p.exitCode(), 0) << "estação " << i;
        EXPECT_TRUE(saida.contains("pronto")) << saida.toStdString();
    }

    // Every bay's records once, none lost on a workstation.
    EXPECT_EQ(central.contar(QStringLiteral("relatorio")), total);
    EXPECT_EQ(central.valor(QStringLiteral("SELECT COUNT(DISTINCT id) FROM relatorio")).toLongLong(), total);
    EXPECT_EQ(central.valor(QStringLiteral("SELECT COUNT(*) FROM (SELECT estacao FROM relatorio GROUP BY estacao"
                                           " HAVING COUNT(*) = ?) x"), {porEstacao}).toInt(),
              estacoes);
    QHash<QString, QString> digestos;
    for (const QVariantList &l : central.linhas(QStringLiteral("SELECT sha256, encode(sha256(conteudo), 'hex') FROM arquivo")))
        digestos.insert(l.at(0).toString(), l.at(1).toString());
    EXPECT_EQ(digestos.size(), 2 * total);
    qint64 conferidos = 0;
    for (int i = 0; i < estacoes; ++i) {
        const QDir casa(casas.filePath(QStringLiteral("estacao%1").arg(i)));
        EXPECT_EQ(contarRegistros(casa.filePath(QStringLiteral("historico.db"))), porEstacao) << "estação " << i;
        for (const char *pasta : {"RelatoriosNOx", "Dados"}) {
            const QDir d(casa.filePath(QLatin1String(pasta)));
            for (const QString &nome : d.entryList(QDir::Files)) {
                const QString noDisco = sha256DoArquivo(d.path(), nome);
                EXPECT_EQ(digestos.value(noDisco), noDisco) << nome.toStdString();
                ++conferidos;
            }
        }
    }
    EXPECT_EQ(conferidos, 2 * total);
}
