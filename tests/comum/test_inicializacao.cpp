/*
 * Checks two start-up helpers: which screen sizes the program refuses, and how the command-line
 * options are parsed.
 */
#include "shell/inicializacao.h"

#include <gtest/gtest.h>

using namespace inicializacao;

TEST(Inicializacao, RefusesExactlyTheThreeScreenSizes)
{
    for (QSize s : {QSize(800, 600), QSize(1152, 864), QSize(1280, 800)})
        EXPECT_TRUE(resolucaoNaoSuportada(s)) << s.width() << "x" << s.height();
    // Portrait 600x800 and 1536x864 pass, so only the exact width-and-height pairs are refused.
    for (QSize s : {QSize(1280, 720), QSize(1366, 768), QSize(1920, 1080), QSize(600, 800), QSize(1536, 864)})
        EXPECT_FALSE(resolucaoNaoSuportada(s)) << s.width() << "x" << s.height();
}

TEST(Inicializacao, ReadsTheSimulatorOption)
{
    EXPECT_FALSE(lerOpcoes({}).simulador);
    const Opcoes a = lerOpcoes({"--simulador"});
    EXPECT_TRUE(a.simulador);
    EXPECT_TRUE(a.cenario.isEmpty());
    // The text after "=" becomes the scenario; an unknown option leaves a non-empty error.
    const Opcoes b = lerOpcoes({"--simulador=reprovado"});
    EXPECT_TRUE(b.simulador);
    EXPECT_EQ(b.cenario, "reprovado");
    EXPECT_FALSE(lerOpcoes({"--nada"}).erro.isEmpty());
}
