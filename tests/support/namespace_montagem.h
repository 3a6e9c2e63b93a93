#pragma once
// A real small disk for one test: the test program runs the current test
// again inside a mount namespace of its own (unshare -m, private
// propagation), with a tmpfs mounted over a temporary folder, so nothing is
// ever mounted where the rest of the machine sees it. Where unshare or mount
// is not allowed the test is skipped. The re-run's result is the test's.
//
//     TEST(Disco, Cheio)
//     {
//         if (!namespaceMontagem::dentro()) {
//             namespaceMontagem::rodarDentro(QStringLiteral("size=16k"));
//             return;
//         }
//         // here namespaceMontagem::pasta() is the tmpfs
//     }
//
// Running as root, a full tmpfs refuses a write; only a read-only mount
// ("ro,size=1m") refuses opening a file.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace namespaceMontagem {

// Names, for the re-run, the folder the tmpfs is mounted over.
inline constexpr const char *variavelPasta = "OMBRELUX_PASTA_TMPFS";

// True in the re-run, with the tmpfs mounted.
inline bool dentro()
{
    return qEnvironmentVariableIsSet(variavelPasta);
}

// The folder the tmpfs is mounted over (in the re-run).
inline QString pasta()
{
    return qEnvironmentVariable(variavelPasta);
}

// Outside: runs the current test again in a namespace of its own with a
// tmpfs of the given mount options over a new temporary folder, and takes
// its result (skipped when there is no namespace or mount here; failed, with
// the re-run's output, when it fails). `saida` receives that output.
inline void rodarDentro(const QString &opcoes, QString *saida = nullptr, int prazoMs = 120000)
{
    QTemporaryDir montagem;
    ASSERT_TRUE(montagem.isValid());
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        GTEST_SKIP() << "unshare is not installed";
    QProcess teste;
    teste.start(unshare, {"-m", "--propagation", "private", "true"});
    if (!teste.waitForFinished(10000) || teste.exitCode() != 0)
        GTEST_SKIP() << "no mount namespace here: " << teste.readAllStandardError().toStdString();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variavelPasta), montagem.path());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QString script =
        QStringLiteral("mount -t tmpfs -o \"$3\" tmpfs \"$1\" || exit 77; exec \"$2\" --gtest_filter=\"$4\"");
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    p.start(unshare, {"-m", "--propagation", "private", "sh", "-c", script, "sh", montagem.path(),
                      QCoreApplication::applicationFilePath(), opcoes,
                      QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.')
                          + QString::fromLatin1(info->name())});
    ASSERT_TRUE(p.waitForFinished(prazoMs));
    const QString texto = QString::fromUtf8(p.readAll());
    if (saida)
        *saida = texto;
    if (p.exitCode() == 77)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << texto.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("[  PASSED  ] 1 test"))) << texto.toStdString();
}

} // namespace namespaceMontagem
