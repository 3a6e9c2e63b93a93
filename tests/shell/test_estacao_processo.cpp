// The workstation program itself, started as a user starts it (see
// estacao_isolada.h): what happens before any window, and how it ends when
// the system ends it.
#include "estacao_isolada.h"

#include <QFile>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>

// A configuration that is a FIFO would hold the start-up before any window
// until something writes to it: the workstation opens with the defaults.
TEST(EstacaoProcesso, ConfigurationThatIsAFifoStartsWithTheDefaults)
{
    EstacaoIsolada estacao;
    ASSERT_EQ(::mkfifo(QFile::encodeName(estacao.configuracao()).constData(), 0644), 0);
    estacao.iniciar();
    ASSERT_TRUE(estacao.esperarLinha(QStringLiteral("on Init"))) << estacao.saida().toStdString();
    EXPECT_TRUE(estacao.linhas().contains(QStringLiteral("Configuração ilegível: ") + estacao.configuracao()
                                          + QStringLiteral(": não é um arquivo comum")))
        << estacao.saida().toStdString();
}

struct CasoSinal {
    int sinal;
    const char *nome;
    const char *momento; // the line after which the signal comes
};

void PrintTo(const CasoSinal &c, std::ostream *os) { *os << c.nome << " after \"" << c.momento << '"'; }

class EncerramentoPeloSistema : public ::testing::TestWithParam<CasoSinal> {};

// A log-out or a shutdown ends the program with SIGTERM or SIGHUP: the
// display scale it found (here 150) goes back at once, not at the next start,
// and the program ends in order with code 0.
TEST_P(EncerramentoPeloSistema, PutsTheSavedScaleBackAndEndsInOrder)
{
    EstacaoIsolada estacao;
    estacao.definirEscala(150);
    estacao.iniciar();
    ASSERT_TRUE(estacao.esperarLinha(QString::fromUtf8(GetParam().momento))) << estacao.saida().toStdString();
    ASSERT_EQ(estacao.escala(), 125);
    ASSERT_TRUE(QFile::exists(estacao.arquivoEscalaUsuario()));

    ASSERT_EQ(::kill(pid_t(estacao.processo.processId()), GetParam().sinal), 0);
    ASSERT_TRUE(estacao.esperarFim()) << estacao.saida().toStdString();
    EXPECT_EQ(estacao.processo.exitStatus(), QProcess::NormalExit) << estacao.saida().toStdString();
    EXPECT_EQ(estacao.processo.exitCode(), 0);
    EXPECT_EQ(estacao.escala(), 150);
    EXPECT_FALSE(QFile::exists(estacao.arquivoEscalaUsuario()));
    EXPECT_TRUE(estacao.linhas().contains(QStringLiteral("encerramento pedido pelo sistema: ")
                                          + QString::fromUtf8(GetParam().nome)))
        << estacao.saida().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sinais, EncerramentoPeloSistema, ::testing::Values(
    CasoSinal{SIGTERM, "SIGTERM", "on Init"}, CasoSinal{SIGHUP, "SIGHUP", "on Init"},
    CasoSinal{SIGTERM, "SIGTERM", "On End"}, CasoSinal{SIGHUP, "SIGHUP", "On End"}),
    [](const auto &info) {
        return std::string(info.param.nome) + (info.param.momento == std::string("on Init") ? "_abertura" : "_menu");
    });

// The end of a desktop session sends both at once: the second neither kills
// the program in the middle of putting the scale back.
TEST(EncerramentoPeloSistemaDuplo, BothSignalsTogetherStillEndInOrder)
{
    EstacaoIsolada estacao;
    estacao.definirEscala(175);
    estacao.iniciar();
    ASSERT_TRUE(estacao.esperarLinha(QStringLiteral("On End"))) << estacao.saida().toStdString();
    const pid_t pid = pid_t(estacao.processo.processId());
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_EQ(::kill(pid, SIGHUP), 0);
    ASSERT_TRUE(estacao.esperarFim()) << estacao.saida().toStdString();
    EXPECT_EQ(estacao.processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(estacao.processo.exitCode(), 0);
    EXPECT_EQ(estacao.escala(), 175);
    EXPECT_TRUE(estacao.linhas().contains(QStringLiteral("App está sendo encerrado "))) << estacao.saida().toStdString();
}
#endif
