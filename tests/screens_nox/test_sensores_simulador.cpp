// The ammonia, particulate and temperature sensor tests from opening to the
// written report, against the simulated equipment over the real link; each
// report's table is read back from the PDF.
#include "screens_nox/amonia/tela_sensor_amonia.h"
#include "screens_nox/particulado/tela_particulado.h"
#include "screens_nox/temperatura/container_gauges.h"
#include "screens_nox/temperatura/geometria_gauge.h"
#include "screens_nox/temperatura/tela_sensor_temp.h"

#include "ambiente_teste.h"
#include "formulario_relatorio.h"
#include "casa_temporaria.h"
#include "contraste.h"
#include "cores_teste.h"
#include "dialogos.h"
#include "fabrica_um_equipamento.h"
#include "verificar_registro.h"
#include "comum/registro_leituras.h"
#include "screens_nox/chart/b_line_chart.h"

#include "barras/custom_bottom_app_bar.h"
#include "comum/all_texts.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"
#include "reports/form_relatorio.h"
#include "ui/faixa_aviso.h"
#include "screens_nox/framework/container_linhas_leitura.h"
#include "screens_nox/framework/painel_veredito.h"
#include "simulador/cenario_equipamento.h"
#include "simulador/fabrica_simulador.h"
#include "simulador/porta_simulada.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// One simulated equipment whose clock runs `fator` times faster than the
// wall: its timeline (the particulate sensor's 15 to 19 s of phases) passes
// in a fraction of the time, with the same messages in the same order. Two
// messages of a stream per 50 ms read at most, well inside one read.
class FabricaRelogioRapido : public FabricaPortas {
public:
    FabricaRelogioRapido(const CenarioEquipamento &c, int fator)
        : m_equipamento(std::make_shared<EquipamentoSimulado>(c)), m_fator(fator)
    {
        m_parede.start();
    }
    QStringList listarNomes() override { return {nomePortaSimulador()}; }
    std::unique_ptr<PortaSerial> portaPorNome(const QString &) override
    {
        const int f = m_fator;
        return std::make_unique<PortaSimulada>(
            m_equipamento, [this] { return agora(); }, [f](int ms) { QThread::usleep(ulong(1000 * ms / f)); });
    }
    // The equipment's time, in its milliseconds.
    qint64 agora() const { return m_parede.elapsed() * m_fator; }

private:
    std::shared_ptr<EquipamentoSimulado> m_equipamento;
    int m_fator;
    QElapsedTimer m_parede;
};

QString semEspacos(QString s)
{
    return s.remove(QRegularExpression(QStringLiteral("\\s")));
}

QString conclusao(const QStringList &chaves)
{
    if (chaves.isEmpty())
        return tr_("aprovado");
    QStringList t;
    for (const auto &k : chaves)
        t << tr_(k);
    return tr_("reprovadopor") + t.join("; ");
}

class SensoresSimulador : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(casa.home.isValid());
        AllTexts::setLanguage(QStringLiteral("ptbr"));
        QDir().mkpath(casa.caminho() + "/TalvoranRel/RelatoriosNOx");
    }
    void TearDown() override
    {
        fecharDialogos();
        AllTexts::descarregar();
    }

    // The menu's part: a link on the factory, connected, receiving.
    std::unique_ptr<SessaoLink> conectar(std::shared_ptr<FabricaPortas> fabrica)
    {
        auto sessao = std::make_unique<SessaoLink>([](const QByteArray &) {}, [this](bool c) { conexoes << c; },
                                                   std::move(fabrica));
        ADSerialCom *link = &sessao->link();
        link->searchEquip();
        EXPECT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }, 5000));
        EXPECT_TRUE(link->isConected());
        link->periodicTimerEvent();
        return sessao;
    }

    template <class Tela>
    std::unique_ptr<Tela> abrir(SessaoLink &sessao)
    {
        auto t = std::make_unique<Tela>(sessao);
        t->resize(1280, 720);
        t->show();
        t->iniciar();
        return t;
    }

    // Fills the opened form, writes the report and returns the PDF's text;
    // every cell of the evaluation's table and its conclusion must be there.
    QString escreverEConferir(FormRelatorio *form, const IReportTable &avaliacao)
    {
        const RelatorioEscrito r = escreverRelatorioPeloFormulario(form);
        EXPECT_TRUE(r.ok()) << r.erro.toStdString();
        if (!r.ok())
            return {};
        const QString caminho = r.caminho;
        ultimoRelatorio = caminho;
        EXPECT_TRUE(caminho.startsWith(casa.caminho() + "/TalvoranRel/RelatoriosNOx/")) << caminho.toStdString();
        const QString texto = semEspacos(textoPdf(caminho));
        for (const auto &linha : avaliacao.gerarTabela())
            for (const auto &celula : linha)
                EXPECT_TRUE(texto.contains(semEspacos(celula))) << celula.toStdString();
        EXPECT_TRUE(texto.contains(semEspacos(avaliacao.conclusion())));
        form->close();
        return texto;
    }

    CasaTemporaria casa;
    ombrelux::CapturaLog log;
    QList<bool> conexoes;
    QString ultimoRelatorio; // the last report escreverEConferir wrote
};

struct CasoAmonia {
    const char *cenario;
    const char *veredito;
    QStringList falhas;
    QStringList vereditos; // the table's verdict column, NH3 to voltage
};
void PrintTo(const CasoAmonia &c, std::ostream *os) { *os << c.cenario; }

class AmoniaSimulador : public SensoresSimulador, public ::testing::WithParamInterface<CasoAmonia> {};

TEST_P(AmoniaSimulador, FromOpeningToTheWrittenReport)
{
    const auto &c = GetParam();
    auto sessao = conectar(criarFabricaComSimulador(c.cenario, nullptr));
    ADSerialCom *link = &sessao->link();
    auto tela = abrir<TelaSensorAmonia>(*sessao);
    EXPECT_TRUE(log.contem("mensagem enviada: [90, 165, 0, 0, 208, 240, 0, 5, 0, 59]"));
    ASSERT_TRUE(esperarAte([&] { return tela->dados().nh3Series.size() >= 10; }, 5000));

    auto *botao = tela->painelVeredito()->botao();
    botao->click();
    ASSERT_TRUE(tela->readingStarted());
    const auto pontos = tela->dados().nh3Series.size();
    ASSERT_TRUE(esperarAte([&] { return tela->dados().nh3Series.size() > pontos + 3; }, 3000));
    EXPECT_EQ(tela->painelVeredito()->textoFaixa()->text(), tr_(c.veredito));

    QSignalSpy abertos(tela.get(), &TelaTesteBase::relatorioAberto);
    const BLineChartDados noGrafico = tela->findChild<BLineChart *>()->dados();
    botao->click();
    ASSERT_EQ(abertos.count(), 1);
    ASSERT_TRUE(tela->avaliacao());
    EXPECT_EQ(tela->avaliacao()->conclusion(), conclusao(c.falhas));
    const auto tabela = tela->avaliacao()->gerarTabela();
    ASSERT_EQ(tabela.size(), 5);
    for (int i = 0; i < c.vereditos.size(); ++i)
        EXPECT_EQ(tabela[i + 1][3], tr_(c.vereditos[i])) << tabela[i + 1][0].toStdString();
    // The report's chart is the one on the screen: NH3 and NO2 on one scale.
    const AnexosRelatorio anexos = tela->formRelatorio()->dados().anexos;
    ASSERT_TRUE(anexos.grafico.has_value());
    ASSERT_EQ(anexos.grafico->series.size(), 2);
    EXPECT_EQ(anexos.grafico->series[0].valores, noGrafico.series()[0]);
    EXPECT_EQ(anexos.grafico->series[1].valores, noGrafico.series()[1]);
    EXPECT_FALSE(anexos.grafico->series[1].eixoDireito);
    EXPECT_EQ(anexos.grafico->series[1].nome, QStringLiteral("NO2 (ppm)"));
    const QString texto = escreverEConferir(tela->formRelatorio(), *tela->avaliacao());
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(semEspacos(QStringLiteral("SHA-256: ") + anexos.registro.sha256)));
    const QString arquivoLog = RegistroLeituras::pastaPadrao() + "/" + anexos.registro.nomeArquivo;
    EXPECT_EQ(verificarRegistro(ultimoRelatorio, arquivoLog).codigo, 0);
    tela->acaoSair();
    tela->aoSerFechada();
}

INSTANTIATE_TEST_SUITE_P(
    Cenarios, AmoniaSimulador,
    ::testing::Values(CasoAmonia{"bom", "aprovado", {}, {"aprovado", "aprovado", "aprovado", "aprovado"}},
                      CasoAmonia{"reprovado",
                                 "reprovado",
                                 {"nh3elevado", "no2elevado", "falhaaquecedor"},
                                 {"reprovado", "reprovado", "reprovado", "aprovado"}}),
    [](const auto &info) { return std::string(info.param.cenario); });

struct CasoParticulado {
    const char *cenario;
    QStringList fases;   // phase texts seen, in order (keys; "Stand By" as it is)
    qint64 leituraDesde; // the reading phase never before this, equipment ms after the command
    QStringList falhas;
};
void PrintTo(const CasoParticulado &c, std::ostream *os) { *os << c.cenario; }

class ParticuladoSimulador : public SensoresSimulador, public ::testing::WithParamInterface<CasoParticulado> {};

TEST_P(ParticuladoSimulador, PhasesToReadingThenTheWrittenReport)
{
    const auto &c = GetParam();
    auto fabrica = std::make_shared<FabricaRelogioRapido>(*cenarioPorNome(c.cenario), 4);
    auto sessao = conectar(fabrica);
    ADSerialCom *link = &sessao->link();
    const qint64 comando = fabrica->agora();
    auto tela = abrir<TelaParticulado>(*sessao);
    EXPECT_TRUE(log.contem("mensagem enviada: [90, 165, 0, 0, 208, 240, 0, 5, 2, 57]"));
    if (QString(c.cenario) == "semsensor") {
        // The command's own answer: a sensor still waking up.
        ASSERT_TRUE(tela->receptor().leituras.value("fase").eInteiro());
        EXPECT_EQ(tela->containerLeitura()->valor(1)->text(), "-");
        EXPECT_EQ(tela->containerLeitura()->valor(2)->text(), "-");
        EXPECT_EQ(tela->phaseText(), "Stand By");
        EXPECT_FALSE(tela->contagem().rodando);
    }
    tela->painelVeredito()->botao()->click();
    ASSERT_TRUE(tela->readingStarted());
    tela->painelVeredito()->botao()->click(); // too early: only the hint
    EXPECT_TRUE(tela->painelVeredito()->dicaVisivel());

    QStringList vistas{tela->phaseText()};
    ASSERT_TRUE(esperarAte(
        [&] {
            if (vistas.last() != tela->phaseText())
                vistas << tela->phaseText();
            return tela->readingPhaseReached();
        },
        20000));
    const qint64 leitura = fabrica->agora() - comando;
    EXPECT_GE(leitura, c.leituraDesde);
    RecordProperty("leituraAposMs", int(leitura)); // the equipment's time, for the record
    QStringList esperadas;
    for (const auto &k : c.fases)
        esperadas << (k == "Stand By" ? k : tr_(k));
    EXPECT_EQ(vistas, esperadas);
    EXPECT_EQ(tela->fases().textoContagem(), "00:00");
    EXPECT_EQ(tela->fases().elapsedSeconds, 90);

    // A few readings in the phase, then the report.
    const auto pontos = tela->dados().pmSeries.size();
    ASSERT_TRUE(esperarAte([&] { return tela->dados().pmSeries.size() > pontos + 3 || pontos == 101; }, 3000));
    EXPECT_EQ(tela->painelVeredito()->textoFaixa()->text(), tr_(c.falhas.isEmpty() ? "aprovado" : "reprovado"));
    QSignalSpy abertos(tela.get(), &TelaTesteBase::relatorioAberto);
    tela->painelVeredito()->botao()->click();
    ASSERT_EQ(abertos.count(), 1);
    EXPECT_EQ(tela->avaliacao()->conclusion(), conclusao(c.falhas));
    EXPECT_TRUE(tela->readingStarted()); // until the report is saved
    EXPECT_FALSE(escreverEConferir(tela->formRelatorio(), *tela->avaliacao()).isEmpty());
    EXPECT_FALSE(tela->readingStarted());
    EXPECT_EQ(tela->painelVeredito()->textoFaixa()->text(), tr_("semleitura"));
    // Reception goes on after the report: the sensor's values stay live.
    const auto depois = tela->receptor().leituras.escrita(QStringLiteral("tempParticulado"));
    EXPECT_TRUE(esperarAte([&] { return tela->receptor().leituras.escrita(QStringLiteral("tempParticulado")) > depois; },
                           3000));
    tela->acaoSair();
    tela->aoSerFechada();
}

INSTANTIATE_TEST_SUITE_P(
    Cenarios, ParticuladoSimulador,
    ::testing::Values(
        CasoParticulado{"bom", {"Stand By", "preaquecimento", "preaquecimentodois", "emleitura"}, 15000, {}},
        CasoParticulado{"reprovado",
                        {"Stand By", "preaquecimento", "preaquecimentodois", "regeneracao", "emleitura"},
                        19000,
                        {"ppmdiferente", "sondapart"}},
        CasoParticulado{"semsensor", {"Stand By", "preaquecimento", "preaquecimentodois", "emleitura"}, 15000, {}}),
    [](const auto &info) { return std::string(info.param.cenario); });

struct CasoTemp {
    const char *cenario;
    QList<bool> ligados;
    int acimaDaEscala; // the gauge above 300, or -1
};
void PrintTo(const CasoTemp &c, std::ostream *os) { *os << c.cenario; }

class TempSimulador : public SensoresSimulador, public ::testing::WithParamInterface<CasoTemp> {};

TEST_P(TempSimulador, GaugesShowEachSensor)
{
    const auto &c = GetParam();
    const auto cenario = *cenarioPorNome(c.cenario);
    auto sessao = conectar(criarFabricaComSimulador(c.cenario, nullptr));
    ADSerialCom *link = &sessao->link();
    auto tela = abrir<TelaSensorTemp>(*sessao);
    // Every sensor read at least once.
    ASSERT_TRUE(esperarAte(
        [&] {
            for (int i = 0; i < 4; ++i)
                if (tela->gauge(i)->sensorOn() != c.ligados[i]
                    || (c.ligados[i] && std::isnan(tela->gauge(i)->temperatura())))
                    return false;
            return true;
        },
        5000));
    for (int i = 0; i < 4; ++i) {
        auto *g = tela->gauge(i);
        if (!c.ligados[i]) {
            // Absent: no temperature, and texts read on the white panel.
            EXPECT_EQ(g->textoNota(), "sensor OFF");
            EXPECT_EQ(g->textoCentro(), "-");
            EXPECT_GE(razaoDeContraste(g->corNota()), contrasteMinimo);
            EXPECT_GE(razaoDeContraste(g->corCentro()), contrasteMinimo);
            EXPECT_GE(razaoDeContraste(tela->corTitulo(i)), contrasteMinimo);
            continue;
        }
        EXPECT_NEAR(g->temperatura(), cenario.temperaturasCentesimos[i] / 100.0, 0.5) << i;
        EXPECT_EQ(g->textoCentro(), geometriaGauge::textoCentro(g->temperatura()));
    }
    if (c.acimaDaEscala >= 0) {
        auto *g = tela->gauge(c.acimaDaEscala);
        EXPECT_GT(g->temperatura(), 300.0);
        EXPECT_DOUBLE_EQ(geometriaGauge::anguloDoValor(g->temperatura()), 405.0); // bar at the end
        // ...and the gauge says the value is beyond it, in red.
        EXPECT_TRUE(g->foraDaEscala());
        EXPECT_EQ(g->textoNota(), "> 300°C");
        EXPECT_EQ(g->corMarcador(), cor::ruim);
        EXPECT_EQ(g->corCentro(), cor::ruim);
    }
    for (int i = 0; i < 4; ++i)
        if (i != c.acimaDaEscala)
            EXPECT_FALSE(tela->gauge(i)->foraDaEscala()) << i;
    tela->acaoSair();
    tela->aoSerFechada();
}

INSTANTIATE_TEST_SUITE_P(Cenarios, TempSimulador,
                         ::testing::Values(CasoTemp{"bom", {true, true, true, true}, -1},
                                           CasoTemp{"reprovado", {true, true, false, true}, 1},
                                           CasoTemp{"semsensor", {true, true, true, false}, -1}),
                         [](const auto &info) { return std::string(info.param.cenario); });

// The dropped-link scenario on the temperature screen: the screen's own
// connection callback hears the loss, the banner (not a dialog) says so, and
// the gauges keep their last readings.
TEST_F(SensoresSimulador, TemperatureScreenShowsTheDroppedLinkInTheBannerAndKeepsItsGauges)
{
    CenarioEquipamento c = *cenarioPorNome(QStringLiteral("queda"));
    c.queda = {.aposMs = 1500, .duracaoMs = 300}; // the table's 20 s and 10 s, shortened
    auto sessao = conectar(std::make_shared<FabricaUmEquipamento>(c));
    ADSerialCom *link = &sessao->link();
    auto tela = abrir<TelaSensorTemp>(*sessao);
    const auto conexoesAntes = conexoes.size();
    ASSERT_TRUE(esperarAte([&] { return tela->gauge(3)->temperatura() > 0; }, 5000));
    const double antes[4] = {tela->gauge(0)->temperatura(), tela->gauge(1)->temperatura(),
                             tela->gauge(2)->temperatura(), tela->gauge(3)->temperatura()};
    ASSERT_TRUE(esperarAte([&] { return !link->isConected(); }, 8000));
    EXPECT_TRUE(log.contem("conectado? false"));
    EXPECT_EQ(conexoes.size(), conexoesAntes); // the screen's callback, not the menu's
    bool alerta = false;
    EXPECT_TRUE(esperarAte([&] { return !tela->faixaLink()->isHidden(); }));
    for (QWidget *w : QApplication::topLevelWidgets())
        alerta |= w->objectName() == "CustomAlertDialog" && w->isVisible();
    for (QDialog *d : dialogosAbertos<QDialog>())
        alerta |= d->objectName() == "CustomAlertDialog";
    EXPECT_FALSE(alerta);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(tela->gauge(i)->sensorOn());
        EXPECT_NEAR(tela->gauge(i)->temperatura(), antes[i], 0.5);
    }
    tela->acaoSair();
    tela->aoSerFechada();
}

// The dropped-link scenario on the particulate screen: a reading started and
// judged in the sensor's reading phase is interrupted when the link drops.
// The technician is told, no verdict stays, and once the link is back (the
// equipment starting the sensor over from stand-by) the button makes no
// report until a new reading phase.
TEST_F(SensoresSimulador, ParticulateReadingCutByTheDroppedLinkMakesNoReport)
{
    CenarioEquipamento c = *cenarioPorNome(QStringLiteral("queda"));
    // The table's 20 s and 10 s, shortened: past the reading phase (15 s), on a clock 4 times faster.
    c.queda = {.aposMs = 22000, .duracaoMs = 1200};
    auto sessao = conectar(std::make_shared<FabricaRelogioRapido>(c, 4));
    ADSerialCom *link = &sessao->link();
    auto tela = abrir<TelaParticulado>(*sessao);
    auto *painel = tela->painelVeredito();
    painel->botao()->click();
    ASSERT_TRUE(tela->readingStarted());
    ASSERT_TRUE(esperarAte([&] { return tela->readingPhaseReached(); }, 20000));
    EXPECT_TRUE(esperarAte([&] { return painel->textoFaixa()->text() == tr_("aprovado"); }, 2000));
    DialogosMostrados alertas(QStringLiteral("CustomAlertDialog"));
    QSignalSpy abertos(tela.get(), &TelaTesteBase::relatorioAberto);

    ASSERT_TRUE(esperarAte([&] { return !link->isConected(); }, 10000));
    ASSERT_TRUE(esperarAte([&] { return !tela->readingStarted(); }));
    EXPECT_EQ(alertas.textos, QStringList{tr_("leiturainterrompida")});
    EXPECT_FALSE(tela->readingPhaseReached());
    EXPECT_EQ(painel->textoFaixa()->text(), tr_("semleitura"));
    EXPECT_EQ(painel->botao()->text(), tr_("iniciar"));

    // The link back by the status bar's button, as the technician would.
    fecharDialogos();
    QTest::qWait(400); // past the silence
    tela->barraStatus()->botao()->click();
    ASSERT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }, 5000));
    ASSERT_TRUE(link->isConected());
    const quint64 fases = tela->receptor().leituras.escrita(QStringLiteral("fase"));
    ASSERT_TRUE(esperarAte([&] { return tela->receptor().leituras.escrita(QStringLiteral("fase")) > fases + 3; }, 5000));
    EXPECT_FALSE(tela->readingPhaseReached());
    EXPECT_NE(tela->phaseText(), tr_("emleitura"));
    painel->botao()->click(); // a new reading, not a report
    EXPECT_TRUE(tela->readingStarted());
    EXPECT_EQ(painel->textoFaixa()->text(), tela->phaseText());
    painel->botao()->click();
    EXPECT_EQ(abertos.count(), 0);
    ASSERT_TRUE(painel->dicaVisivel());
    EXPECT_EQ(painel->dica()->text(), tr_("somentenafaseemleitura"));
    EXPECT_EQ(alertas.textos.size(), 1);
    tela->acaoSair();
    tela->aoSerFechada();
}

} // namespace
