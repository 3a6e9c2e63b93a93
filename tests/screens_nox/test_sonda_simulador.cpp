// The NOx probe bench test from opening to the written report, against the
// simulated equipment over the real link: search dialog, live readings, a
// whole 90-tick reading, the verdict, the report form and the PDF's table.
#include "screens_nox/sonda/tela_teste_sonda.h"

#include "ambiente_teste.h"
#include "formulario_relatorio.h"
#include "casa_temporaria.h"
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
#include "reports/armazenamento_seguro.h"
#include "reports/form_relatorio.h"
#include "screens_nox/sonda/container_de_leitura.h"
#include "screens_nox/framework/painel_veredito.h"
#include "simulador/cenario_equipamento.h"
#include "simulador/fabrica_simulador.h"
#include "simulador/porta_simulada.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct CasoSimulador {
    const char *cenario;
    const char *veredito;     // key of the verdict band
    QStringList falhas;       // keys of the conclusion, in order
    QStringList vereditos;    // keys of the table's verdict column, NOx to voltage
};

void PrintTo(const CasoSimulador &c, std::ostream *os) { *os << c.cenario; }

QString semEspacos(QString s)
{
    return s.remove(QRegularExpression(QStringLiteral("\\s")));
}

class SondaSimulador : public ::testing::TestWithParam<CasoSimulador> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(casa.home.isValid());
        AllTexts::setLanguage(QStringLiteral("ptbr"));
    }
    void TearDown() override
    {
        AllTexts::descarregar();
    }

    // Reports and the counter's key store go under a home of the test's own.
    CasaTemporaria casa;
    ombrelux::CapturaLog log;
};

} // namespace

TEST_P(SondaSimulador, FromOpeningToTheWrittenReport)
{
    const CasoSimulador &caso = GetParam();
    // The menu's part: connect, then read what the equipment sends while it
    // is idle (its status, once a second).
    QElapsedTimer desdeStatus;
    SessaoLink sessao(
        [&](const QByteArray &c) {
            if (c.size() > 3 && quint8(c[2]) == 0x0E && quint8(c[3]) == 0xC0)
                desdeStatus.start();
        },
        [](bool) {}, criarFabricaComSimulador(caso.cenario, nullptr));
    ADSerialCom &link = sessao.link();
    link.searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !link.buscandoEquip(); }, 5000));
    ASSERT_TRUE(link.isConected());
    EXPECT_EQ(link.nomePorta(), nomePortaSimulador());
    link.periodicTimerEvent();
    // Open the screen just after an idle status, as a user would at any
    // moment: an idle status still on its way reports the settled network
    // ("Ok"), which would end the probe search before it began.
    ASSERT_TRUE(esperarAte([&] { return desdeStatus.isValid(); }, 3000));
    desdeStatus.invalidate();
    ASSERT_TRUE(esperarAte([&] { return desdeStatus.isValid(); }, 3000));
    // The first run's folder check would have created the report folder.
    QDir().mkpath(casa.caminho() + "/TalvoranRel/RelatoriosNOx");

    auto tela = std::make_unique<TelaTesteSonda>(sessao);
    tela->resize(1280, 720);
    tela->show();
    QElapsedTimer relogio;
    relogio.start();

    // The search dialog closes on the detected network, well before its 12 s.
    ASSERT_TRUE(esperarAte([&] { return tela->dialogoBusca() != nullptr; }, 2000));
    ASSERT_TRUE(esperarAte([&] { return tela->closingStatusSeen(); }, 11000));
    // Closed by the network the equipment detected, not by an idle status.
    EXPECT_FALSE(log.contem("Status de fechamento atingido: Ok"));
    ASSERT_TRUE(esperarAte([&] { return tela->dialogoBusca() == nullptr; }, 2000));
    EXPECT_LT(relogio.elapsed(), TelaTesteSonda::fechamentoBuscaMs);
    EXPECT_TRUE(std::any_of(log.linhas().begin(), log.linhas().end(),
                            [](const QString &l) { return l.startsWith("Status de fechamento atingido: "); }));
    ASSERT_TRUE(esperarAte([&] { return tela->dialogoEspera() != nullptr; }, 2000));
    tela->dialogoEspera()->findChild<QPushButton *>("okEspera")->click();

    // Readings flow into the panels and the chart.
    ASSERT_TRUE(esperarAte([&] { return tela->dados().noxSeries.size() >= 20; }, 5000));
    EXPECT_TRUE(tela->dados().tensaoOk);
    EXPECT_NE(tela->containerLeitura()->valorO2()->text(), "0.0");

    // A whole reading: 90 ticks, with the link streaming in between.
    auto *botao = tela->painelVeredito()->botao();
    botao->click();
    ASSERT_TRUE(tela->timer()->rodando);
    while (tela->timer()->rodando) {
        tela->timer()->tickParaTestes();
        QTest::qWait(5);
    }
    ASSERT_TRUE(tela->timer()->finalizado);
    const auto pontos = tela->dados().noxSeries.size();
    ASSERT_TRUE(esperarAte([&] { return tela->dados().noxSeries.size() > pontos || pontos == 101; }, 2000));
    QTest::qWait(200);
    EXPECT_EQ(tela->painelVeredito()->textoFaixa()->text(), tr_(caso.veredito));
    EXPECT_EQ(botao->text(), tr_("gerarrelatorio"));

    // The report: the form opens once with the evaluation of this moment.
    QSignalSpy abertos(tela.get(), &TelaTesteSonda::relatorioAberto);
    // What the chart shows as the button is pressed (it is cleared after).
    const BLineChartDados noGrafico = tela->findChild<BLineChart *>()->dados();
    botao->click();
    ASSERT_EQ(abertos.count(), 1);
    FormRelatorio *form = tela->formRelatorio();
    ASSERT_TRUE(form);
    const auto avaliacao = tela->avaliacao();
    ASSERT_TRUE(avaliacao);
    QStringList textos;
    for (const auto &k : caso.falhas)
        textos << tr_(k);
    EXPECT_EQ(avaliacao->conclusion(),
              caso.falhas.isEmpty() ? tr_("aprovado") : tr_("reprovadopor") + textos.join("; "));
    EXPECT_EQ(botao->text(), tr_("gerarrelatorio")); // until the report is saved
    // The report's chart is the screen's, line for line, with its axes.
    const AnexosRelatorio anexos = form->dados().anexos;
    ASSERT_TRUE(anexos.grafico.has_value());
    ASSERT_EQ(anexos.grafico->series.size(), noGrafico.series().size());
    for (int i = 0; i < noGrafico.series().size(); ++i)
        EXPECT_EQ(anexos.grafico->series[i].valores, noGrafico.series()[i]) << i;
    EXPECT_GE(anexos.grafico->series[0].valores.size(), 20);
    EXPECT_EQ(anexos.grafico->maximoEsquerdo, noGrafico.maximoEsquerdo());
    EXPECT_EQ(anexos.grafico->tituloDireito, QStringLiteral("O2 (%)"));
    EXPECT_TRUE(anexos.grafico->series[1].eixoDireito);
    // The run's log is sealed and named.
    ASSERT_FALSE(anexos.registro.nomeArquivo.isEmpty());
    const QString arquivoLog = RegistroLeituras::pastaPadrao() + "/" + anexos.registro.nomeArquivo;
    EXPECT_TRUE(anexos.registro.nomeArquivo.startsWith("TelaTesteSonda_"));

    const RelatorioEscrito escrito = escreverRelatorioPeloFormulario(form);
    ASSERT_TRUE(escrito.ok()) << escrito.erro.toStdString();
    const QString caminho = escrito.caminho;
    EXPECT_TRUE(caminho.startsWith(casa.caminho() + "/TalvoranRel/RelatoriosNOx/")) << caminho.toStdString();
    ASSERT_TRUE(QFileInfo(caminho).size() > 0);
    EXPECT_EQ(botao->text(), tr_("iniciar")); // saved: ready for the next probe
    EXPECT_EQ(tela->painelVeredito()->textoFaixa()->text(), tr_("semleitura"));

    // Every cell of the evaluation's table is on the report.
    const QString texto = semEspacos(textoPdf(caminho));
    const TabelaRelatorio tabela = avaliacao->gerarTabela();
    ASSERT_EQ(tabela.size(), 7);
    for (int i = 0; i < caso.vereditos.size(); ++i)
        EXPECT_EQ(tabela[i + 1][3], tr_(caso.vereditos[i])) << tabela[i + 1][0].toStdString();
    for (const auto &linha : tabela)
        for (const auto &celula : linha)
            EXPECT_TRUE(texto.contains(semEspacos(celula))) << celula.toStdString();
    EXPECT_TRUE(texto.contains(semEspacos(avaliacao->conclusion())));
    // The chart's legend and the evidence block are on page 2.
    for (const QString &t : {QStringLiteral("NOx (ppm)"), QStringLiteral("O2 (%)"), tr_("tempografico"),
                             QStringLiteral("SHA-256: ") + anexos.registro.sha256, anexos.registro.nomeArquivo})
        EXPECT_TRUE(texto.contains(semEspacos(t))) << t.toStdString();

    // The log checks against the report while readings go on into a new
    // file, and no longer once one byte of it is changed.
    QTest::qWait(1200);
    const SaidaVerificar confere = verificarRegistro(caminho, arquivoLog);
    EXPECT_EQ(confere.codigo, 0) << confere.texto.toStdString();
    QFile csv(arquivoLog);
    ASSERT_TRUE(csv.open(QIODevice::ReadWrite));
    csv.seek(csv.size() - 5);
    const char original = csv.peek(1).at(0);
    csv.write(QByteArray(1, original == '7' ? '8' : '7'));
    csv.close();
    const SaidaVerificar naoConfere = verificarRegistro(caminho, arquivoLog);
    EXPECT_EQ(naoConfere.codigo, 1) << naoConfere.texto.toStdString();

    form->close();
    tela->acaoSair();
    tela->aoSerFechada();
}

INSTANTIATE_TEST_SUITE_P(
    Cenarios, SondaSimulador,
    ::testing::Values(
        CasoSimulador{"bom", "aprovado", {}, {"aprovado", "aprovado", "aprovado", "aprovado", "aprovado", "aprovado"}},
        CasoSimulador{"reprovado",
                      "reprovado",
                      {"noxelevado", "o2baixo", "falhaaquecedor"},
                      {"reprovado", "reprovado", "aprovado", "aprovado", "reprovado", "aprovado"}}),
    [](const auto &info) { return std::string(info.param.cenario); });


// The dropped-link scenario with the screen open: once the link is back,
// the equipment streams the bench test again and its readings reach the
// screen. The link comes back by a search and the read timer (the menu's
// connect action) alone: the screen must notice the return by itself, not
// rely on a restart of its own connect button that may run before the
// search has ended.
TEST(SondaSimuladorQueda, ReadingsFlowAgainAfterTheLinkComesBack)
{
    CenarioEquipamento c = *cenarioPorNome(QStringLiteral("queda"));
    c.queda = {.aposMs = 1500, .duracaoMs = 300}; // the table's 20 s and 10 s, shortened
    c.bancada.configurandoMs = 100;
    c.bancada.procurandoMs = 100;
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    QList<bool> conexoes;
    SessaoLink sessao([](const QByteArray &) {}, [&](bool ok) { conexoes.append(ok); },
                     std::make_shared<FabricaUmEquipamento>(c));
    ADSerialCom &link = sessao.link();
    link.searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !link.buscandoEquip(); }, 5000));
    ASSERT_TRUE(link.isConected());
    link.periodicTimerEvent();

    auto tela = std::make_unique<TelaTesteSonda>(sessao); // the session's own connect button
    tela->resize(1280, 720);
    tela->show();
    const auto chegouNOx = [&] { return tela->dados().tensaoOk && tela->dados().lastNOx > 0; };
    ASSERT_TRUE(esperarAte(chegouNOx, 5000));

    // The equipment falls silent; the link gives up after its empty reads.
    ASSERT_TRUE(esperarAte([&] { return !link.isConected(); }, 8000));
    EXPECT_TRUE(link.desconexaoPeloLink());
    // Forget what was read so far: only new messages can set it again.
    tela->receptor().leituras.clear();
    tela->dados() = DataControlNOx{};
    QTest::qWait(400); // past the silence

    link.searchEquip();
    link.periodicTimerEvent();
    ASSERT_TRUE(esperarAte([&] { return !link.buscandoEquip(); }, 5000));
    ASSERT_TRUE(link.isConected());
    EXPECT_TRUE(esperarAte(chegouNOx, 6000)) << "no NOx reading after the link came back";

    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != tela.get())
            w->close();
    tela->acaoSair();
    tela->aoSerFechada();
}

// The dropped-link scenario in the middle of a reading: the countdown stops
// on the loss, the technician is told to repeat the reading, and nothing
// judges or reports the probe; once the link is back the button starts a new
// reading.
TEST(SondaSimuladorQueda, AReadingCutByTheDroppedLinkEndsWithoutAVerdictOrAReport)
{
    CenarioEquipamento c = *cenarioPorNome(QStringLiteral("queda"));
    c.queda = {.aposMs = 2500, .duracaoMs = 300}; // the table's 20 s and 10 s, shortened
    c.bancada.configurandoMs = 100;
    c.bancada.procurandoMs = 100;
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    SessaoLink sessao([](const QByteArray &) {}, [](bool) {}, std::make_shared<FabricaUmEquipamento>(c));
    ADSerialCom &link = sessao.link();
    link.searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !link.buscandoEquip(); }, 5000));
    ASSERT_TRUE(link.isConected());
    link.periodicTimerEvent();

    auto tela = std::make_unique<TelaTesteSonda>(sessao);
    tela->resize(1280, 720);
    tela->show();
    ASSERT_TRUE(esperarAte([&] { return tela->dados().tensaoOk; }, 5000));
    DialogosMostrados alertas(QStringLiteral("CustomAlertDialog"));
    QSignalSpy abertos(tela.get(), &TelaTesteSonda::relatorioAberto);
    auto *painel = tela->painelVeredito();
    painel->botao()->click();
    ASSERT_TRUE(tela->timer()->rodando);
    tela->timer()->tickParaTestes();

    ASSERT_TRUE(esperarAte([&] { return !link.isConected(); }, 8000));
    ASSERT_TRUE(esperarAte([&] { return !tela->timer()->rodando; }));
    EXPECT_EQ(alertas.textos, QStringList{tr_("leiturainterrompida")});
    EXPECT_FALSE(tela->timer()->finalizado);
    EXPECT_FALSE(tela->readingStarted());
    EXPECT_EQ(painel->textoFaixa()->text(), tr_("semleitura"));
    EXPECT_EQ(painel->faixa()->cor(), QColor::fromRgba(0xFFA09D96));
    EXPECT_EQ(painel->botao()->text(), tr_("iniciar"));

    // Back: the readings flow again, and the button starts a reading.
    for (QDialog *d : dialogosAbertos<QDialog>())
        d->close();
    QTest::qWait(400); // past the silence
    tela->barraStatus()->botao()->click(); // as the technician would
    ASSERT_TRUE(esperarAte([&] { return !link.buscandoEquip(); }, 5000));
    ASSERT_TRUE(link.isConected());
    const auto pontos = tela->dados().noxSeries.size();
    ASSERT_TRUE(esperarAte([&] { return tela->dados().noxSeries.size() > pontos + 3 || pontos == 101; }, 6000));
    painel->botao()->click();
    EXPECT_TRUE(tela->timer()->rodando);
    EXPECT_EQ(abertos.count(), 0);
    EXPECT_EQ(alertas.textos.size(), 1);

    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != tela.get())
            w->close();
    tela->acaoSair();
    tela->aoSerFechada();
}
