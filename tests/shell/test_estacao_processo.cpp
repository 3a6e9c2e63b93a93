// The workstation program itself, started as a user starts it (see
// estacao_isolada.h): what happens before any window, and how it ends when
// the system ends it.
#include "estacao_isolada.h"

#include <QFile>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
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
#endif
