// The menu at rest: nothing polls the link, the status follows the link's
// state within one event-loop turn, and the clock wakes only when the status
// bar's minute changes (and not at all under a test screen).
#include "menu_teste.h"
#include "timers_curtos.h"

#include "barras/class_appbar.h"
#include "shell/carrossel_menu.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

namespace {

QList<QTimer *> timersAtivos(QObject *dono)
{
    QList<QTimer *> r;
    for (QTimer *t : dono->findChildren<QTimer *>())
        if (t->isActive())
            r << t;
    return r;
}

class MenuEmRepouso : public MenuTeste {};

TEST_F(MenuEmRepouso, NoShortTimerWakesTheProcessWhileNothingHappens)
{
    // Before and after a connect/disconnect cycle: nothing lingers either.
    for (int ciclo = 0; ciclo < 2; ++ciclo) {
        TimersCurtos timers;
        QTest::qWait(300);
        EXPECT_EQ(timers.disparos.size(), 0)
            << "cycle " << ciclo << ": " << timers.disparos.mid(0, 3).join(QStringLiteral("; ")).toStdString();
        conectar();
        menu->botaoConectar()->click();
        ASSERT_FALSE(menu->link().isConected());
        QTest::qWait(100); // the read timer sees the port closed and stops
    }
}

TEST_F(MenuEmRepouso, ClockWakesOnlyAtTheMinuteTurnAndNotUnderATestScreen)
{
    // The only timer the menu keeps running is the clock, for the next minute.
    const QList<QTimer *> ativos = timersAtivos(menu);
    ASSERT_EQ(ativos.size(), 1);
    QTimer *relogio = ativos.first();
    EXPECT_EQ(relogio->objectName(), QStringLiteral("relogio"));
    EXPECT_TRUE(relogio->isSingleShot());
    EXPECT_LE(relogio->remainingTime(), 60100);
    // It wakes just past the minute's turn (the clock's seconds then read 0).
    const QTime quando = QTime::currentTime().addMSecs(relogio->remainingTime());
    EXPECT_TRUE(quando.second() == 0 || (quando.second() == 59 && quando.msec() > 900))
        << quando.toString("HH:mm:ss.zzz").toStdString();

    // Covered by a test screen: no clock; back on top: the clock again.
    auto *tela = new TelaSimples(menu->sessao(), OpcoesTelaTeste{});
    menu->abrirTela(tela);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(relogio->isActive());
    tela->appbar()->voltar();
    QCoreApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(relogio->isActive());
}

// A turn of the carousel the technician no longer sees (a test screen opened
// over the menu) draws no more frames: it settles where it was going.
TEST_F(MenuEmRepouso, ATurnOfTheCarouselSettlesAtOnceUnderATestScreen)
{
    Carrossel *carrossel = menu->carrossel();
    const int alvo = (carrossel->indiceCentral() + 1) % carrossel->quantidade();
    QSignalSpy centro(carrossel, &Carrossel::centroMudou);
    carrossel->proximo();
    ASSERT_TRUE(carrossel->animando());
    menu->abrirTela(new TelaSimples(menu->sessao(), OpcoesTelaTeste{}));
    QCoreApplication::processEvents();
    ASSERT_FALSE(menu->isVisible());
    EXPECT_FALSE(carrossel->animando());
    ASSERT_EQ(centro.size(), 1);
    EXPECT_EQ(centro.first().first().toInt(), alvo);
    EXPECT_EQ(carrossel->indiceCentral(), alvo);
}

// A press of the menu's connect button and the link's state it leads to.
struct Transicao {
    const char *nome;
    bool equipamentoResponde;
    bool conectadoAntes;
    bool conectadoDepois;
};
void PrintTo(const Transicao &t, std::ostream *os) { *os << t.nome; }

class StatusSegueOLink : public MenuTeste, public ::testing::WithParamInterface<Transicao> {};

TEST_P(StatusSegueOLink, WithinTheNextEventLoopTurn)
{
    const Transicao t = GetParam();
    if (t.conectadoAntes)
        conectar();
    if (!t.equipamentoResponde)
        fabrica->estado()->respostaSonda.reset();
    menu->botaoConectar()->click();
    ASSERT_TRUE(esperarAte([&] {
        return !menu->link().buscandoEquip() && menu->link().isConected() == t.conectadoDepois;
    }));
    // Nothing streams (the scripted port is silent): only the link's notice
    // can bring the status up to date, and it does within one turn.
    QCoreApplication::processEvents();
    const QString status = t.conectadoDepois ? QStringLiteral("conecxaoIniciada") : QStringLiteral("conecxaoNaoIniciada");
    EXPECT_EQ(menu->rotuloStatus()->text(), tr_(status));
    EXPECT_TRUE(menu->rotuloStatus()->styleSheet().contains(t.conectadoDepois ? QStringLiteral("#148245")
                                                                               : QStringLiteral("#9c2317")));
    EXPECT_EQ(menu->botaoConectar()->text(),
              tr_(t.conectadoDepois ? QStringLiteral("desconectar") : QStringLiteral("conectar")));
}

INSTANTIATE_TEST_SUITE_P(Botao, StatusSegueOLink,
                         ::testing::Values(Transicao{"conecta", true, false, true},
                                           Transicao{"desconecta", true, true, false},
                                           Transicao{"semEquipamento", false, false, false}),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
