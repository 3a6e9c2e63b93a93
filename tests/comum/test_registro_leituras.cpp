// The readings log: what a run's CSV holds, when it reaches the disk, and how
// it stops (size limit, a disk that refuses a write) without stopping a test.
#include "comum/log.h"
#include "comum/registro_leituras.h"
#include "namespace_montagem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QDateTime inicio(QDate(2026, 12, 15), QTime(14, 5, 9));

QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(RegistroLeituras, HeaderRowsWithTimestampsAndFileDigest)
{
    QTemporaryDir pasta;
    RegistroLeituras r(pasta.path() + QStringLiteral("/Dados"), QStringLiteral("TelaTesteSonda"), inicio);
    EXPECT_EQ(r.caminho(), pasta.path() + QStringLiteral("/Dados/TelaTesteSonda_20261215_140509.csv"));
    r.definirColunas({QStringLiteral("nox (ppm)"), QStringLiteral("o2Depois (%)"), QStringLiteral("nota")});
    r.acrescentar(inicio.addMSecs(120), {QStringLiteral("120"), QStringLiteral("20.9"), QStringLiteral("a,\"b\"")});
    r.acrescentar(inicio.addMSecs(170), {QStringLiteral("121")});
    // Kept in memory until the timer or the end: nothing on disk yet.
    EXPECT_FALSE(QFile::exists(r.caminho()));
    ASSERT_TRUE(r.gravar());
    const QString offset = inicio.toOffsetFromUtc(inicio.offsetFromUtc()).toString(Qt::ISODateWithMs).mid(23);
    const QByteArray esperado = "momento,nox (ppm),o2Depois (%),nota\r\n"
                                "2026-12-15T14:05:09.120" + offset.toUtf8() + ",120,20.9,\"a,\"\"b\"\"\"\r\n"
                                "2026-12-15T14:05:09.170" + offset.toUtf8() + ",121,,\r\n";
    EXPECT_EQ(ler(r.caminho()), esperado);
    EXPECT_EQ(r.bytesGravados(), esperado.size());
    EXPECT_EQ(r.sha256(), QString::fromLatin1(QCryptographicHash::hash(esperado, QCryptographicHash::Sha256).toHex()));
}

TEST(RegistroLeituras, SizeLimitStopsTheLogWithOneLogLineAndNoFailure)
{
    QTemporaryDir pasta;
    RegistroLeituras r(pasta.path(), QStringLiteral("t"), inicio);
    r.definirLimite(200);
    int falhas = 0;
    r.aoFalhar = [&](const QString &) { ++falhas; };
    r.definirColunas({QStringLiteral("nox (ppm)")});
    ombrelux::CapturaLog log;
    for (int i = 0; i < 20; ++i) {
        r.acrescentar(inicio.addMSecs(50 * i), {QString::number(i)});
        r.gravar();
    }
    EXPECT_FALSE(r.ativo());
    EXPECT_LE(r.bytesGravados(), 200);
    EXPECT_EQ(ler(r.caminho()).size(), r.bytesGravados());
    EXPECT_EQ(falhas, 0);
    EXPECT_EQ(log.linhas().size(), 1);
}

// A disk that refuses the write: the log stops, says why once, and rows
// after that are dropped quietly. /dev/full answers every write with "No
// space left on device"; a file where the folder should be refuses the open.
TEST(RegistroLeituras, RefusingDiskStopsTheLogAndSaysSoOnce)
{
    for (const bool cheio : {true, false}) {
        QTemporaryDir pasta;
        QString dados = pasta.path();
        if (cheio) {
            if (!QFile::exists(QStringLiteral("/dev/full")))
                GTEST_SKIP() << "/dev/full is not here";
            QFile::link(QStringLiteral("/dev/full"), pasta.path() + QStringLiteral("/t_20261215_140509.csv"));
        } else {
            dados = pasta.path() + QStringLiteral("/arquivo");
            QFile(dados).open(QIODevice::WriteOnly);
        }
        RegistroLeituras r(dados, QStringLiteral("t"), inicio);
        QStringList motivos;
        r.aoFalhar = [&](const QString &m) { motivos << m; };
        r.definirColunas({QStringLiteral("nox (ppm)")});
        r.acrescentar(inicio, {QStringLiteral("1")});
        EXPECT_FALSE(r.gravar());
        r.acrescentar(inicio.addMSecs(50), {QStringLiteral("2")});
        r.fechar();
        EXPECT_FALSE(r.ativo());
        ASSERT_EQ(motivos.size(), 1) << cheio;
        EXPECT_FALSE(motivos.first().isEmpty());
        if (cheio)
            EXPECT_TRUE(motivos.first().contains(QStringLiteral("No space left"))) << motivos.first().toStdString();
    }
}

// The log's folder removed while the run goes on, or its file replaced by
// another of the same name: the rows would go nowhere. The log stops at its
// next write (or when sealed), says so once, and knows it was lost.
TEST(RegistroLeituras, DeletedOrReplacedFileStopsTheLogAndSaysSoOnce)
{
    for (const bool trocado : {false, true}) {
        QTemporaryDir pasta;
        const QString dados = pasta.path() + QStringLiteral("/Dados");
        RegistroLeituras r(dados, QStringLiteral("t"), inicio);
        QStringList motivos;
        r.aoFalhar = [&](const QString &m) { motivos << m; };
        r.definirColunas({QStringLiteral("nox (ppm)")});
        r.acrescentar(inicio, {QStringLiteral("1")});
        ASSERT_TRUE(r.gravar());
        ASSERT_TRUE(QDir(dados).removeRecursively());
        if (trocado) {
            QDir().mkpath(dados);
            QFile outro(r.caminho());
            ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
            outro.write("momento,nox (ppm)\r\n");
        }
        r.acrescentar(inicio.addMSecs(50), {QStringLiteral("2")});
        EXPECT_FALSE(r.gravar()) << trocado;
        r.acrescentar(inicio.addMSecs(100), {QStringLiteral("3")});
        r.fechar();
        EXPECT_TRUE(r.perdido()) << trocado;
        EXPECT_FALSE(r.ativo());
        EXPECT_EQ(motivos.size(), 1) << trocado;
    }
    // Nothing happened to the file: sealing it finds it in place.
    QTemporaryDir pasta;
    RegistroLeituras r(pasta.path(), QStringLiteral("t"), inicio);
    r.definirColunas({QStringLiteral("nox (ppm)")});
    r.acrescentar(inicio, {QStringLiteral("1")});
    ASSERT_TRUE(r.gravar());
    r.fechar();
    EXPECT_FALSE(r.perdido());
    EXPECT_TRUE(r.ativo());
}

TEST(RegistroLeituras, TakenNameNeverReceivesAnotherRun)
{
    // A sealed run's file must keep the digest its report printed: a second
    // run started in the same second writes a file of its own.
    QTemporaryDir pasta;
    RegistroLeituras primeiro(pasta.path(), QStringLiteral("TelaSensorTemp"), inicio);
    primeiro.definirColunas({QStringLiteral("sensortemp1 (°C)")});
    primeiro.acrescentar(inicio, {QStringLiteral("25")});
    primeiro.fechar();
    const QByteArray selado = ler(primeiro.caminho());
    for (const QString fim : {QStringLiteral("_2.csv"), QStringLiteral("_3.csv")}) {
        RegistroLeituras outro(pasta.path(), QStringLiteral("TelaSensorTemp"), inicio);
        outro.definirColunas({QStringLiteral("sensortemp1 (°C)")});
        outro.acrescentar(inicio.addSecs(1), {QStringLiteral("26")});
        ASSERT_TRUE(outro.gravar());
        EXPECT_TRUE(outro.caminho().endsWith(QStringLiteral("TelaSensorTemp_20261215_140509") + fim)) << outro.caminho().toStdString();
    }
    EXPECT_EQ(ler(primeiro.caminho()), selado);
}

// A real disk that fills part way through a write (a 4 KB tmpfs in a mount
// namespace of its own): the part it took stays in the file and is what the
// log counts, and the reason given is the system's, not an unknown error.
TEST(RegistroLeituras, DiskFillingMidWriteKeepsWhatItTookAndSaysWhy)
{
    if (!namespaceMontagem::dentro()) {
        namespaceMontagem::rodarDentro(QStringLiteral("size=4k"));
        return;
    }
    RegistroLeituras r(namespaceMontagem::pasta(), QStringLiteral("TelaTesteSonda"), inicio);
    QStringList motivos;
    r.aoFalhar = [&](const QString &m) { motivos << m; };
    r.definirColunas({QStringLiteral("nox (ppm)")});
    // Far past a page at once: the disk takes the first 4 KB and refuses the rest.
    for (int i = 0; i < 400; ++i)
        r.acrescentar(inicio.addMSecs(50 * i), {QString::number(i)});
    EXPECT_FALSE(r.gravar());
    EXPECT_FALSE(r.ativo());
    ASSERT_EQ(motivos.size(), 1);
    EXPECT_EQ(motivos.first().toStdString(), "No space left on device");
    EXPECT_EQ(r.bytesGravados(), 4096);
    EXPECT_EQ(r.bytesGravados(), ler(r.caminho()).size());
    EXPECT_TRUE(ler(r.caminho()).startsWith("momento,nox (ppm)\r\n"));
}
