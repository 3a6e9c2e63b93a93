// The countdown: its ticks, its stop and the 3-second example in real time.
#include "comum/timers.h"
#include "ambiente_teste.h"

#include <gtest/gtest.h>

namespace {
struct Registro {
    QList<std::pair<char, int>> chamadas; // 'r' countdown, 'p' progress
    Timers::Callback r() { return [this](int s) { chamadas.append({'r', s}); }; }
    Timers::Callback p() { return [this](int s) { chamadas.append({'p', s}); }; }
};
using Lista = QList<std::pair<char, int>>;
} // namespace

TEST(Timers, ThreeSecondCountdownCallsBackOncePerSecondAndFinishes)
{
    Registro reg;
    Timers t(reg.r(), reg.p(), 3);
    t.iniciarTimer();
    EXPECT_TRUE(t.rodando);
    EXPECT_EQ(reg.chamadas, (Lista{{'p', 0}, {'r', 3}}));
    ASSERT_TRUE(esperarAte([&] { return !t.rodando; }, 5000));
    EXPECT_EQ(reg.chamadas, (Lista{{'p', 0}, {'r', 3}, {'r', 2}, {'p', 1}, {'r', 1}, {'p', 2}, {'r', 0}, {'p', 3}}));
    EXPECT_TRUE(t.finalizado);
    EXPECT_FALSE(t.timerAtivo());
    // No further tick after the last one.
    QTest::qWait(1300);
    EXPECT_EQ(reg.chamadas.size(), 8);
}

TEST(Timers, StartingWhileRunningDoesNothing)
{
    Registro reg;
    Timers t(reg.r(), reg.p(), 5);
    t.iniciarTimer();
    t.tickParaTestes();
    reg.chamadas.clear();
    t.iniciarTimer();
    EXPECT_TRUE(reg.chamadas.isEmpty());
    EXPECT_EQ(t.restante, 4);
}

TEST(Timers, StopReportsTheWholeDurationAndKeepsFinished)
{
    Registro reg;
    Timers t(reg.r(), reg.p(), 90);
    t.iniciarTimer();
    for (int i = 0; i < 10; ++i)
        t.tickParaTestes();
    reg.chamadas.clear();
    t.pararTimer();
    EXPECT_EQ(reg.chamadas, (Lista{{'r', 90}, {'p', 0}}));
    EXPECT_FALSE(t.rodando);
    EXPECT_FALSE(t.finalizado);
    EXPECT_FALSE(t.timerAtivo());

    // A finished countdown keeps `finalizado` through a stop; the next
    // start does not clear it, its first tick does.
    Timers curto(reg.r(), reg.p(), 1);
    curto.iniciarTimer();
    curto.tickParaTestes();
    ASSERT_TRUE(curto.finalizado);
    curto.pararTimer();
    EXPECT_TRUE(curto.finalizado);
    curto.iniciarTimer();
    EXPECT_TRUE(curto.finalizado);
}

TEST(Timers, StoppingTwiceTogglesTheRequestAndStartingClearsIt)
{
    Registro reg;
    Timers t(reg.r(), reg.p(), 90);
    t.pararTimer();
    t.pararTimer();
    EXPECT_FALSE(t.pararSolicitado);
    t.pararTimer();
    EXPECT_TRUE(t.pararSolicitado);
    t.iniciarTimer();
    EXPECT_FALSE(t.pararSolicitado);
}

TEST(Timers, TickWithAPendingStopReportsTheDuration)
{
    Registro reg;
    Timers t(reg.r(), reg.p(), 10);
    t.iniciarTimer();
    t.pararSolicitado = true; // a stop requested while a tick was on its way
    reg.chamadas.clear();
    t.tickParaTestes();
    EXPECT_EQ(reg.chamadas, (Lista{{'r', 10}, {'p', 0}}));
    EXPECT_FALSE(t.rodando);
}
