/*
 * Walks each test screen through its visible states against a simulated equipment scenario and
 * records every state under a name such as "sonda/live" in the context's collector. Each walk
 * opens a menu card's screen through its factory, then drives it with clicks, timer ticks and
 * typed text. It waits for each state with a bounded timeout and returns to the menu with `leave`.
 * A state that is never reached adds a non-fatal test failure, and walks whose later steps depend
 * on that state leave early. `walkScenario` shortens the scenario's phase times, and
 * `walkReportForm` drives the five-step report form shared by several screens and also records the
 * written PDF's text.
 */
#include "passeio_telas.h"

#include "ambiente_teste.h"
#include "dialogos.h"
#include "formulario_relatorio.h"

#include "barras/class_appbar.h"
#include "comum/all_texts.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"
#include "reports/form_relatorio.h"
#include "screens_nox/amonia/tela_sensor_amonia.h"
#include "screens_nox/eficiencia/aviso_carregando.h"
#include "screens_nox/eficiencia/tela_eficiencia_catalitica.h"
#include "screens_nox/emitec/dialogo_injetado.h"
#include "screens_nox/emitec/tela_emitec.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/jumpy/tela_jumpy.h"
#include "screens_nox/obd/container_de_falhas_eobd.h"
#include "screens_nox/obd/tela_leitura_falhas.h"
#include "screens_nox/particulado/tela_particulado.h"
#include "screens_nox/sonda/dialogos_sonda.h"
#include "screens_nox/sonda/tela_teste_sonda.h"
#include "screens_nox/temperatura/tela_sensor_temp.h"
#include "screens_nox/veiculos/seletor_veiculo.h"
#include "shell/tela_menu_principal.h"
#include "shell/telas_registradas.h"
#include "simulador/cenario_equipamento.h"
#include "ui/dialogo_moldura.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Waits up to `ms` for the condition. On timeout it adds a non-fatal failure naming the state and
// returns false, so the walk goes on and the caller decides whether to skip only that state or
// leave the screen.
bool reach(const std::function<bool()> &condition, int ms, const QString &what)
{
    if (esperarAte(condition, ms))
        return true;
    ADD_FAILURE() << "state not reached: " << what.toStdString();
    return false;
}

template <class Screen>
Screen *openCard(WalkContext &c, const char *name)
{
    const CartaoMenu *card = cartaoPorNome(QString::fromLatin1(name));
    EXPECT_TRUE(card && card->fabrica) << name;
    if (!card || !card->fabrica)
        return nullptr;
    auto *screen = qobject_cast<Screen *>(card->fabrica(c.menu->sessao()));
    c.menu->abrirTela(screen);
    return screen;
}

// Back to the menu by the top bar, and past the menu's stop command (200 ms
// later), so it cannot stop the next screen's test.
void leave(TelaTesteBase *screen)
{
    fecharDialogos();
    // The back action may delete the screen, so the guarded pointer lets the wait end when the
    // screen is either gone or hidden without touching freed memory.
    QPointer<TelaTesteBase> alive(screen);
    screen->appbar()->voltar();
    esperarAte([&] { return !alive || !alive->mostrada(); }, 2000);
    // 260 ms leaves a 60 ms margin past the 200 ms stop command.
    QTest::qWait(260);
}

void closeAlerts()
{
    // Repeats until no alert is found, because more than one may be stacked.
    while (QDialog *d = dialogoChamado(QStringLiteral("CustomAlertDialog")))
        d->close();
    QCoreApplication::processEvents();
}

void see(WalkContext &c, const QString &state)
{
    // Pending events are handled first so the collected state shows the effect of the last click
    // or text change.
    QCoreApplication::processEvents();
    c.seen->collect(state);
}

} // namespace

CenarioEquipamento walkScenario()
{
    // Starts from a copy of the "bom" scenario and only shortens phase timings, so the walks see
    // the same results in a fraction of the time.
    CenarioEquipamento s = *cenarioPorNome(QStringLiteral("bom"));
    s.bancada.configurandoMs = 200; // the table's 2 s and 2 s of probe search
    s.bancada.procurandoMs = 200;
    s.particulado.standbyMs = 300; // 3 s, 6 s and 6 s of stand-by and pre-heating
    s.particulado.pre1Ms = 500;
    s.particulado.pre2Ms = 500;
    s.emitec.preparacaoMs = 300; // 3 s and 2 s
    s.emitec.prontoMs = 300;
    return s;
}

QString walkReportForm(WalkContext &c, FormRelatorio *form, const QString &state)
{
    // Adding images returns `c.photos` instead of opening a picker. The lambda keeps a reference
    // to `c`, so the context must outlive the form.
    form->setSeletorFotos([&c](QWidget *) { return c.photos; });
    // All step-one fields are cleared so the first "next" shows each field's required message.
    for (const char *f : {"nomeCliente", "nomeTecnico", "ordemServico", "serialEquipamento"})
        form->campo(QString::fromLatin1(f))->clear();
    see(c, state + QStringLiteral("/step1"));
    form->botaoProximo()->click(); // every field's message
    see(c, state + QStringLiteral("/step1-empty"));
    form->campo(QStringLiteral("nomeCliente"))->setText(QStringLiteral("Oficina Modelo"));
    form->campo(QStringLiteral("nomeTecnico"))->setText(QStringLiteral("Ana Souza"));
    form->campo(QStringLiteral("ordemServico"))->setText(QStringLiteral("OS-77"));
    form->campo(QStringLiteral("serialEquipamento"))->setText(QStringLiteral("100"));
    form->botaoProximo()->click();
    // Every step is confirmed by `passoAtual` (0-based: 1 is step two). An empty return means no
    // report was written.
    if (!reach([&] { return form->passoAtual() == 1; }, 1000, state + QStringLiteral("/step2")))
        return {};
    see(c, state + QStringLiteral("/step2"));
    form->botaoProximo()->click();
    see(c, state + QStringLiteral("/step2-empty"));
    form->campo(QStringLiteral("partNumber"))->setText(QStringLiteral("PN-1"));
    form->campo(QStringLiteral("serialNumber"))->setText(QStringLiteral("SN-1"));
    form->botaoProximo()->click();
    if (!reach([&] { return form->passoAtual() == 2; }, 1000, state + QStringLiteral("/step3")))
        return {};
    see(c, state + QStringLiteral("/step3"));
    form->caixaAvaria(0)->setChecked(true); // no damage, and damage: contradicts itself
    form->caixaAvaria(1)->setChecked(true);
    see(c, state + QStringLiteral("/step3-contradiction"));
    // Unchecking the damage box leaves only "no damage" checked, so step three becomes valid.
    form->caixaAvaria(1)->setChecked(false);
    form->botaoProximo()->click();
    if (!reach([&] { return form->passoAtual() == 3; }, 1000, state + QStringLiteral("/step4")))
        return {};
    see(c, state + QStringLiteral("/step4"));
    // This relies on `c.photos` holding more than four images, so the first add fills the four
    // slots and the second hits the limit.
    form->botaoAdicionarImg()->click(); // more than four: some are left out
    see(c, state + QStringLiteral("/step4-photos-left-out"));
    closeAlerts();
    form->botaoAdicionarImg()->click(); // four already
    see(c, state + QStringLiteral("/step4-photo-limit"));
    closeAlerts();
    form->botaoProximo()->click();
    if (!reach([&] { return form->passoAtual() == 4; }, 1000, state + QStringLiteral("/step5")))
        return {};
    see(c, state + QStringLiteral("/step5"));

    // The spies are attached before the click so a signal emitted during the click is not missed.
    QSignalSpy written(form, &FormRelatorio::relatorioGerado);
    QSignalSpy failed(form, &FormRelatorio::relatorioFalhou);
    form->botaoProximo()->click();
    // Writing the PDF can take far longer than a step change, hence the 20 s limit.
    if (!reach([&] { return written.count() + failed.count() > 0; }, 20000, state + QStringLiteral("/written")))
        return {};
    if (written.isEmpty()) {
        // The failure signal's first argument is shown as the error text.
        ADD_FAILURE() << state.toStdString() << ": no report: " << failed.first().first().toString().toStdString();
        return {};
    }
    see(c, state + QStringLiteral("/saved"));
    // The first argument of `relatorioGerado` is taken as the written file's path.
    const QString path = written.first().first().toString();
    c.seen->addDocument(state + QStringLiteral("/pdf"), pdfTextWithLayout(path));
    return path;
}

void walkProbeScreen(WalkContext &c)
{
    auto *t = openCard<TelaTesteSonda>(c, "sonda");
    if (!t)
        return;
    if (reach([&] { return t->dialogoBusca() && t->dialogoBusca()->isVisible(); }, 2000, "sonda/search"))
        see(c, QStringLiteral("sonda/search"));
    // 12 s covers the probe search before the waiting dialog appears. Without that dialog, nothing
    // later can run.
    if (!reach([&] { return t->dialogoEspera() != nullptr; }, 12000, "sonda/waiting")) {
        leave(t);
        return;
    }
    see(c, QStringLiteral("sonda/waiting"));
    t->dialogoEspera()->findChild<QPushButton *>(QStringLiteral("okEspera"))->click();
    if (reach([&] { return t->dados().noxSeries.size() >= 4; }, 4000, "sonda/live"))
        see(c, QStringLiteral("sonda/live"));

    auto *button = t->painelVeredito()->botao();
    button->click();
    // Three manual ticks move the reading partway, giving a mid-reading state without waiting on
    // real time.
    for (int i = 0; i < 3; ++i)
        t->timer()->tickParaTestes();
    see(c, QStringLiteral("sonda/reading"));
    // Ticking until the timer stops finishes the reading deterministically. The short wait
    // afterwards lets the result be painted.
    while (t->timer()->rodando)
        t->timer()->tickParaTestes();
    QTest::qWait(120);
    see(c, QStringLiteral("sonda/finished"));

    // After the reading finishes, the same verdict button is expected to open the report form.
    button->click();
    if (reach([&] { return t->formRelatorio() != nullptr; }, 2000, "sonda/form"))
        walkReportForm(c, t->formRelatorio(), QStringLiteral("sonda/form"));
    leave(t);
}

void walkEfficiencyScreen(WalkContext &c)
{
    auto *t = openCard<TelaEficienciaCatalitica>(c, "eficiencia");
    if (!t)
        return;
    if (!reach([&] { return t->seletor() && t->seletor()->isVisible(); }, 2000, "eficiencia/selector")) {
        leave(t);
        return;
    }
    SeletorDialogEnum *s = t->seletor();
    see(c, QStringLiteral("eficiencia/selector"));
    s->tocarEntrada(0); // into the first category
    see(c, QStringLiteral("eficiencia/selector-category"));
    // The bottom button is pressed before searching. The first search collects a partial match,
    // and the second narrows the list so entry 0 is the wanted vehicle.
    s->acionarBotaoInferior();
    s->campoBusca()->setText(QStringLiteral("volvo"));
    see(c, QStringLiteral("eficiencia/selector-search"));
    s->campoBusca()->setText(QStringLiteral("Volkswagen E5"));
    s->tocarEntrada(0);
    // The notice lasts 200 ms: seen as it opens, before the event loop runs.
    if (t->avisoCarregando() && t->avisoCarregando()->isVisible())
        c.seen->collect(QStringLiteral("eficiencia/loading"));
    else
        ADD_FAILURE() << "state not reached: eficiencia/loading";
    if (reach([&] { return t->vehicleChosen() && t->dados().noxAntesSeries.size() >= 4; }, 8000,
              "eficiencia/diagram"))
        see(c, QStringLiteral("eficiencia/diagram"));
    // Called directly to switch from the diagram to the chart view.
    t->_diagramaEgrafico();
    see(c, QStringLiteral("eficiencia/chart"));
    t->painelVeredito()->botao()->click();
    QTest::qWait(150);
    see(c, QStringLiteral("eficiencia/reading"));
    leave(t);
}

void walkJumpyScreen(WalkContext &c)
{
    auto *t = openCard<TelaJumpy>(c, "jumpy");
    if (!t)
        return;
    if (!reach([&] { return t->iniciada(); }, 2000, "jumpy/opened")) {
        leave(t);
        return;
    }
    see(c, QStringLiteral("jumpy/opened"));
    // Each toggle (pump, system) is switched on, its state collected, then switched off again
    // before the next one.
    t->botaoBombaWidget()->click();
    if (reach([&] { return t->dados().realPressure > 0; }, 6000, "jumpy/pump"))
        see(c, QStringLiteral("jumpy/pump"));
    t->botaoBombaWidget()->click();
    t->botaoSistemaWidget()->click();
    QTest::qWait(200);
    see(c, QStringLiteral("jumpy/system"));
    t->botaoSistemaWidget()->click();
    t->botaoCheckWidget()->click();
    if (reach([&] { return !t->presenca().linhas().isEmpty(); }, 3000, "jumpy/presence"))
        see(c, QStringLiteral("jumpy/presence"));
    t->botaoRelatorioWidget()->click();
    if (reach([&] { return t->formRelatorio() != nullptr; }, 1000, "jumpy/form"))
        see(c, QStringLiteral("jumpy/form"));
    leave(t);
}

void walkEmitecScreen(WalkContext &c)
{
    auto *t = openCard<TelaEmitec>(c, "emitec");
    if (!t)
        return;
    // The screen must be started and its link connected, or none of its buttons can act.
    if (!reach([&] { return t->iniciada() && t->link().isConected(); }, 2000, "emitec/opened")) {
        leave(t);
        return;
    }
    see(c, QStringLiteral("emitec/opened"));
    t->botaoValvulaWidget()->click();
    QTest::qWait(200);
    see(c, QStringLiteral("emitec/air-valve"));
    t->botaoValvulaWidget()->click();
    t->botaoDosagemWidget()->click();
    if (!reach([&] { return t->timer()->rodando; }, 6000, "emitec/dosing")) {
        leave(t);
        return;
    }
    see(c, QStringLiteral("emitec/dosing"));
    // The dosing timer is ticked to its end instead of waiting, after which the injected-quantity
    // dialog should appear.
    while (t->timer()->rodando)
        t->timer()->tickParaTestes();
    if (!reach([&] { return t->dialogoInjetado() != nullptr; }, 2000, "emitec/quantity")) {
        leave(t);
        return;
    }
    DialogoInjetado *d = t->dialogoInjetado();
    see(c, QStringLiteral("emitec/quantity"));
    // "130" and "90" are typed key by key, so the dialog reacts as it would to real input. The
    // state names give the expected passed and failed outcomes.
    for (const auto &[typed, state] : {std::pair{"130", "emitec/quantity-passed"}, {"90", "emitec/quantity-failed"}}) {
        d->campo()->clear();
        QTest::keyClicks(d->campo(), QString::fromLatin1(typed));
        see(c, QString::fromLatin1(state));
    }
    d->campo()->clear();
    // A value with units is not a number. `gerarRelatorio` is called directly to show the error it
    // raises.
    QTest::keyClicks(d->campo(), QStringLiteral("130ml"));
    d->gerarRelatorio();
    see(c, QStringLiteral("emitec/quantity-not-a-number"));
    leave(t);
}

void walkObdScreen(WalkContext &c)
{
    auto *t = openCard<TelaLeituraFalhas>(c, "obd");
    if (!t)
        return;
    // Both the selector and an alert over it must exist. The alert is closed before the selector
    // is used.
    if (!reach([&] { return t->seletor() && t->alerta(); }, 2000, "obd/selector")) {
        leave(t);
        return;
    }
    see(c, QStringLiteral("obd/selector"));
    t->alerta()->close();
    SeletorDialog *s = t->seletor();
    s->tocarEntrada(0);
    see(c, QStringLiteral("obd/selector-category"));
    s->acionarBotaoInferior();
    s->campoBusca()->setText(QStringLiteral("FH"));
    // The vehicle is matched by the end of its entry text, and the first match is tapped. With no
    // match, nothing is tapped and the connection wait below fails.
    const QStringList entries = s->entradas();
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].endsWith(QLatin1String("Volvo E5 - FH"))) {
            s->tocarEntrada(i);
            break;
        }
    if (!reach([&] { return t->link().isConected(); }, 3000, "obd/connected")) {
        leave(t);
        return;
    }
    t->botaoLista()->click();
    // At least 30 entries are awaited so the list is long enough to show scrolling and layout.
    if (reach([&] { return t->lista()->entradas().size() >= 30; }, 10000, "obd/list"))
        see(c, QStringLiteral("obd/list"));
    t->botaoRelatorioWidget()->click();
    if (reach([&] { return t->formRelatorio() != nullptr; }, 1000, "obd/form"))
        see(c, QStringLiteral("obd/form"));
    leave(t);
}

void walkAmmoniaScreen(WalkContext &c)
{
    auto *t = openCard<TelaSensorAmonia>(c, "amonia");
    if (!t)
        return;
    if (reach([&] { return t->dados().nh3Series.size() >= 4; }, 3000, "amonia/live"))
        see(c, QStringLiteral("amonia/live"));
    t->painelVeredito()->botao()->click();
    QTest::qWait(150);
    see(c, QStringLiteral("amonia/reading"));
    leave(t);
}

void walkParticulateScreen(WalkContext &c)
{
    auto *t = openCard<TelaParticulado>(c, "particulado");
    if (!t)
        return;
    auto *button = t->painelVeredito()->botao();
    // Either pre-heating phase: each lasts only half a second here.
    const auto preHeating = [&] {
        // Compared with the translated phase names, so the check holds in any language under test.
        return t->phaseText() == tr_(QStringLiteral("preaquecimento"))
            || t->phaseText() == tr_(QStringLiteral("preaquecimentodois"));
    };
    if (reach(preHeating, 5000, "particulado/pre-heating")) {
        button->click();
        see(c, QStringLiteral("particulado/pre-heating"));
        button->click(); // greyed until the reading phase: its hint
        see(c, QStringLiteral("particulado/hint"));
    }
    // The reading phase alone is not enough: four samples are awaited so the chart has data when
    // collected.
    if (reach([&] { return t->readingPhaseReached() && t->dados().pmSeries.size() >= 4; }, 8000,
              "particulado/reading"))
        see(c, QStringLiteral("particulado/reading"));
    leave(t);
}

void walkTemperatureScreen(WalkContext &c)
{
    auto *t = openCard<TelaSensorTemp>(c, "temperatura");
    if (!t)
        return;
    // The first and fourth sensors must both report as on before the gauges are collected.
    if (!reach([&] { return t->sensorOn(0) && t->sensorOn(3); }, 3000, "temperatura/gauges")) {
        leave(t);
        return;
    }
    see(c, QStringLiteral("temperatura/gauges"));
    t->botaoRelatorioWidget()->click();
    if (reach([&] { return t->formRelatorio() != nullptr; }, 1000, "temperatura/form")) {
        // This form is filled by `escreverRelatorioPeloFormulario`, not by stepping through
        // states. Only the written PDF is collected.
        const RelatorioEscrito r = escreverRelatorioPeloFormulario(t->formRelatorio());
        EXPECT_TRUE(r.ok()) << r.erro.toStdString();
        if (r.ok())
            c.seen->addDocument(QStringLiteral("temperatura/pdf"), pdfTextWithLayout(r.caminho));
    }
    leave(t);
}
