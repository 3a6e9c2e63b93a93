// The catalytic efficiency test from the vehicle choice to the written
// report, against the simulated equipment over the real link: the request
// for the vehicle, live readings in the panels and the diagram, the verdict,
// the report form and the PDF's table read back.
#include "screens_nox/eficiencia/tela_eficiencia_catalitica.h"

#include "ambiente_teste.h"
#include "contraste.h"
#include "cor_de.h"
#include "formulario_relatorio.h"
#include "casa_temporaria.h"
#include "fabrica_um_equipamento.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"
#include "reports/form_relatorio.h"
#include "screens_nox/eficiencia/catalisador_rive_widget.h"
#include "screens_nox/eficiencia/container_diagrama.h"
#include "screens_nox/eficiencia/paineis_leitura_eficiencia.h"
#include "screens_nox/eficiencia/painel_visualizacao.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/veiculos/seletor_veiculo.h"
#include "simulador/cenario_equipamento.h"
#include "simulador/fabrica_simulador.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct CasoSimulador {
    const char *nome;
    const char *cenario;
    const char *busca;     // the vehicle searched for; empty: no choice
    const char *veiculo;   // the name shown
    int noxAntes;          // what the equipment streams for that vehicle, about
    double eficiencia;     // %, about
    const char *faixa;     // key of the live verdict
    QStringList conclusao; // keys: verdict (and its reason), then the remarks
    QStringList linhas;    // first cells of the table after the header
};

void PrintTo(const CasoSimulador &c, std::ostream *os) { *os << c.nome; }

QString semEspacos(QString s)
{
    return s.remove(QRegularExpression(QStringLiteral("\\s")));
}

QString esperada(const QStringList &chaves)
{
    const bool reprovado = chaves[0] == QLatin1String("reprovadopor");
    QString v = tr_(chaves[0]) + (reprovado ? tr_(chaves[1]) : QString());
    const QStringList remarks = chaves.mid(reprovado ? 2 : 1);
    if (remarks.isEmpty())
        return v;
    QStringList t;
    for (const auto &k : remarks)
        t << tr_(k);
    return v + ". \r\n" + tr_("foradosparametros") + ": " + t.join(" ; ");
}

QString primeiraColuna(const QString &s)
{
    return s.startsWith(QLatin1String("Temp. Esc")) ? s : tr_(s);
}

void escolher(TelaEficienciaCatalitica &tela, const QString &busca)
{
    SeletorDialogEnum *s = tela.seletor();
    if (busca.isEmpty()) {
        s->acionarBotaoInferior();
        return;
    }
    s->campoBusca()->setText(busca);
    s->tocarEntrada(0);
}

// The form filled in as a technician would, up to the written PDF.
QString escreverRelatorio(FormRelatorio *form)
{
    const RelatorioEscrito r = escreverRelatorioPeloFormulario(form, QStringLiteral("OS-88"));
    EXPECT_TRUE(r.ok()) << r.erro.toStdString();
    return r.caminho;
}

class EficienciaSimulador : public ::testing::TestWithParam<CasoSimulador> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(casa.home.isValid());
        AllTexts::setLanguage(QStringLiteral("ptbr"));
        QDir().mkpath(casa.caminho() + "/TalvoranRel/RelatoriosNOx");
    }
    void TearDown() override { AllTexts::descarregar(); }

    CasaTemporaria casa;
    ombrelux::CapturaLog log;
};

const QStringList todas{"noxantes", "noxdepois", "carga", "temp.motor", "Temp. Esc 1", "Temp. Esc 2", "eficienciacat"};

} // namespace

TEST_P(EficienciaSimulador, FromTheVehicleChoiceToTheWrittenReport)
{
    const CasoSimulador &caso = GetParam();
    SessaoLink sessao([](const QByteArray &) {}, [](bool) {}, criarFabricaComSimulador(caso.cenario, nullptr));
    ADSerialCom &link = sessao.link();
    link.searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !link.buscandoEquip(); }, 5000));
    ASSERT_TRUE(link.isConected());
    link.periodicTimerEvent();

    auto tela = std::make_unique<TelaEficienciaCatalitica>(sessao);
    tela->resize(1280, 720);
    tela->show();
    ASSERT_TRUE(esperarAte([&] { return tela->seletor() && tela->seletor()->isVisible(); }));
    escolher(*tela, caso.busca);
    ASSERT_TRUE(esperarAte([&] { return tela->vehicleChosen(); }));
    EXPECT_EQ(tela->vehicleName(), caso.veiculo);
    EXPECT_TRUE(std::any_of(log.linhas().begin(), log.linhas().end(),
                            [](const QString &l) { return l.startsWith("mensagem enviada: [90, 165, 0, 0, 208, 240, "); }));

    // The stream for that vehicle fills the panels, the series and the diagram.
    ASSERT_TRUE(esperarAte([&] { return tela->dados().noxAntesSeries.size() >= 20; }, 8000));
    EXPECT_NEAR(tela->dados().noxAntes, caso.noxAntes, 40);
    EXPECT_NEAR(tela->dados().getEficCatValue(), caso.eficiencia, 1.0);
    EXPECT_EQ(tela->containerNOx()->linha(0).valor->text(), QString::number(tela->dados().noxAntes));
    ContainerDiagrama *d = tela->diagrama();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->rotuloInjetor1().caixa->isVisible());
    const bool semCarga = !caso.linhas.contains("carga");
    EXPECT_EQ(d->rotuloCarga().valor->text() == " -", semCarga);
    EXPECT_EQ(tela->containerEficiencia()->linha(1).valor->text() == "-", semCarga);
    EXPECT_EQ(d->rotuloInjetor2().caixa->isVisible(), caso.linhas.contains("Temp. Esc 2"));

    // A reading the equipment does not have never looks like one: no "0.0"
    // over a cold pipe, a readable grey "-", and the conditions are not
    // "met" while one of them is unknown; the status names it.
    const bool semEscape2 = !caso.linhas.contains("Temp. Esc 2");
    ASSERT_TRUE(esperarAte([&] { return d->animacao()->carregado(); }));
    EXPECT_EQ(d->animacao()->texto("tempDepois") == "-", semEscape2);
    EXPECT_EQ(d->animacao()->corDoGas("valorTemp2") == QColor::fromRgba(CatalisadorRiveWidget::corGasSemLeitura),
              semEscape2);
    EXPECT_EQ(tela->containerTemps()->linha(1).valor->text() == "-", semEscape2);
    for (QLabel *traco : {tela->containerTemps()->linha(1).valor, tela->containerEficiencia()->linha(1).valor,
                          d->rotuloCarga().valor})
        if (traco->text().trimmed() == "-") {
            EXPECT_NE(corDe(traco), QColor::fromRgba(0xFF148245)); // not "in range"
            EXPECT_GE(razaoDeContraste(corDe(traco)), contrasteMinimo);
        }
    const QString status = tela->status();
    EXPECT_EQ(status == tr_("statustodos"), caso.conclusao == QStringList{"aprovado"} && !semCarga && !semEscape2)
        << status.toStdString();
    if (semCarga)
        EXPECT_TRUE(status.startsWith(tr_("statussemleitura")) && status.contains(tr_("carga")))
            << status.toStdString();
    // ...and is drawn whole, names included.
    QTest::qWait(50);
    const TextoAjustavel *linhaStatus = tela->painelVisualizacao()->status();
    QFont fonteStatus = linhaStatus->font();
    fonteStatus.setPointSize(linhaStatus->pontosNaLargura());
    EXPECT_LE(QFontMetrics(fonteStatus).horizontalAdvance(linhaStatus->text()), linhaStatus->width())
        << linhaStatus->text().toStdString();

    auto *botao = tela->painelVeredito()->botao();
    botao->click();
    ASSERT_TRUE(tela->readingStarted());
    QTest::qWait(200);
    EXPECT_EQ(tela->painelVeredito()->textoFaixa()->text(), tr_(caso.faixa));

    QSignalSpy abertos(tela.get(), &TelaTesteBase::relatorioAberto);
    botao->click();
    ASSERT_EQ(abertos.count(), 1);
    const auto avaliacao = tela->avaliacao();
    ASSERT_TRUE(avaliacao);
    EXPECT_EQ(avaliacao->conclusion(), esperada(caso.conclusao));
    const TabelaRelatorio tabela = avaliacao->gerarTabela();
    ASSERT_EQ(tabela.size(), caso.linhas.size() + 1);
    for (int i = 0; i < caso.linhas.size(); ++i)
        EXPECT_EQ(tabela[i + 1][0], primeiraColuna(caso.linhas[i]));

    const QString caminho = escreverRelatorio(tela->formRelatorio());
    ASSERT_FALSE(caminho.isEmpty());
    EXPECT_TRUE(caminho.startsWith(casa.caminho() + "/TalvoranRel/RelatoriosNOx/")) << caminho.toStdString();
    const QString texto = semEspacos(textoPdf(caminho));
    for (const auto &linha : tabela)
        for (const auto &celula : linha)
            EXPECT_TRUE(texto.contains(semEspacos(celula))) << celula.toStdString();
    EXPECT_TRUE(texto.contains(semEspacos(avaliacao->conclusion())));
    // A row left out for want of a reading is named under the table.
    const QString nota = avaliacao->notaSobTabela();
    EXPECT_EQ(nota.isEmpty(), !semCarga && !semEscape2);
    if (!nota.isEmpty()) {
        EXPECT_TRUE(nota.startsWith(tr_("naomedido")));
        EXPECT_EQ(nota.contains(tr_("carga")), semCarga);
        EXPECT_EQ(nota.contains("Temp. Esc 2"), semEscape2);
        EXPECT_TRUE(texto.contains(semEspacos(nota))) << nota.toStdString();
    }

    tela->formRelatorio()->close();
    tela->acaoSair();
    tela->aoSerFechada();
}

INSTANTIATE_TEST_SUITE_P(
    Cenarios, EficienciaSimulador,
    ::testing::Values(
        CasoSimulador{"bomPesado", "bom", "Volkswagen E5", "Volkswagen Euro 5", 900, 82, "aprovado", {"aprovado"}, todas},
        CasoSimulador{"bomSemEscolha", "bom", "", "Universal", 600, 82, "aprovado", {"aprovado"}, todas},
        CasoSimulador{"reprovado", "reprovado", "Volkswagen E5", "Volkswagen Euro 5", 900, 31, "reprovado",
                      {"reprovadopor", "eficienciaabaixo"}, todas},
        CasoSimulador{"semsensor", "semsensor", "Volkswagen E5", "Volkswagen Euro 5", 900, 78, "aprovado", {"aprovado"},
                      {"noxantes", "noxdepois", "temp.motor", "Temp. Esc 1", "eficienciacat"}},
        // Efficient, but measured outside the conditions: the band rejects,
        // the conclusion approves with the remark.
        CasoSimulador{"condicoes", "condicoes", "Volkswagen E5", "Volkswagen Euro 5", 900, 80, "reprovado",
                      {"aprovado", "cargabaixa", "temperaturaagua", "temperaturaescap"}, todas}),
    [](const auto &info) { return std::string(info.param.nome); });

// The link drops with the screen open: the menu's connection callback hears
// it (this screen installs none), the panels keep the last values, and the
// report is refused with the hint until the link is back.
TEST(EficienciaSimuladorQueda, LostLinkKeepsTheValuesAndRefusesTheReport)
{
    CenarioEquipamento c = *cenarioPorNome(QStringLiteral("queda"));
    c.queda = {.aposMs = 2500, .duracaoMs = 300}; // the table's 20 s and 10 s, shortened
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    QList<bool> conexoes;
    SessaoLink sessao([](const QByteArray &) {}, [&](bool ok) { conexoes.append(ok); },
                     std::make_shared<FabricaUmEquipamento>(c));
    ADSerialCom &link = sessao.link();
    link.searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !link.buscandoEquip(); }, 5000));
    ASSERT_TRUE(link.isConected());
    link.periodicTimerEvent();

    auto tela = std::make_unique<TelaEficienciaCatalitica>(sessao);
    tela->resize(1280, 720);
    tela->show();
    ASSERT_TRUE(esperarAte([&] { return tela->seletor() && tela->seletor()->isVisible(); }));
    escolher(*tela, QStringLiteral("Volkswagen E5"));
    ASSERT_TRUE(esperarAte([&] { return tela->dados().noxAntes > 0; }, 5000));
    tela->painelVeredito()->botao()->click();
    ASSERT_TRUE(tela->readingStarted());

    ASSERT_TRUE(esperarAte([&] { return !link.isConected(); }, 8000));
    EXPECT_TRUE(link.desconexaoPeloLink());
    EXPECT_TRUE(conexoes.contains(false));
    // The readings stay, greyed as no longer live.
    ASSERT_TRUE(esperarAte([&] { return tela->dadosDesatualizados(); }, 2000));
    const QString antes = tela->containerNOx()->linha(0).valor->text();
    EXPECT_NE(antes, "0");
    EXPECT_EQ(antes, QString::number(tela->dados().noxAntes));

    QSignalSpy abertos(tela.get(), &TelaTesteBase::relatorioAberto);
    tela->painelVeredito()->botao()->click();
    EXPECT_EQ(abertos.count(), 0);
    EXPECT_TRUE(tela->painelVeredito()->dicaVisivel());
    EXPECT_EQ(tela->painelVeredito()->dica()->text(), tr_("conectese"));
    EXPECT_EQ(tela->containerNOx()->linha(0).valor->text(), antes);

    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != tela.get())
            w->close();
    tela->acaoSair();
    tela->aoSerFechada();
    AllTexts::descarregar();
}
