// The test history over the simulated equipment, as a workshop lives it: the
// same NOx probe tested twice (approved, then failing with the equipment's
// failing-part scenario) and a catalyst efficiency test on the same vehicle,
// each through its real screen and report form; the reports list then finds
// them by part serial and by plate, and the part's past shows both probe
// tests with their NOx readings.
#include "ambiente_teste.h"
#include "casa_temporaria.h"
#include "dialogos.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "historico/historico.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"
#include "reports/form_list_relatorios.h"
#include "reports/form_relatorio.h"
#include "reports/historico_modelo.h"
#include "reports/historico_peca.h"
#include "reports/historico_relatorio.h"
#include "screens_nox/eficiencia/tela_eficiencia_catalitica.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/sonda/tela_teste_sonda.h"
#include "screens_nox/veiculos/seletor_veiculo.h"
#include "simulador/fabrica_simulador.h"
#include "ui/grafico_evolucao.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kSerial = QStringLiteral("SN-J77");
const QString kPlaca = QStringLiteral("ABC1D23");

// Whether the form asked for the vehicle's plate.
bool g_formTemPlaca = false;

struct Formulario {
    QString ordem, serial, placa;
    QString *vistoPlaca = nullptr; // what the form says of the plate before saving
};

// The form filled in as a technician would, step by step, up to the PDF.
void escrever(FormRelatorio *form, const Formulario &f, QString *caminho)
{
    ASSERT_NE(form, nullptr);
    form->campo("nomeCliente")->setText("Transportes Jornada");
    form->campo("nomeTecnico")->setText("Ana Souza");
    form->campo("ordemServico")->setText(f.ordem);
    if (form->campo("serialEquipamento")->text().isEmpty())
        form->campo("serialEquipamento")->setText("100");
    // The vehicle's plate, where the form asks for it.
    g_formTemPlaca = form->campo("placa") != nullptr;
    form->botaoProximo()->click();
    form->campo("partNumber")->setText("PN-9");
    form->campo("serialNumber")->setText(f.serial);
    if (QLineEdit *placa = form->campo("placa")) {
        placa->clear();
        QTest::keyClicks(placa, f.placa);
        // The form looks the plate up once typing pauses, before anything is saved.
        if (f.vistoPlaca) {
            esperarAte([&] { return !form->rotuloVistoPlaca()->text().isEmpty(); }, 5000);
            *f.vistoPlaca = form->rotuloVistoPlaca()->isVisibleTo(form) ? form->rotuloVistoPlaca()->text() : QString();
        }
    }
    for (int passo = 1; passo < 12 && form->isVisible(); ++passo) {
        if (form->passoAtual() == 2)
            form->caixaAvaria(0)->setChecked(true);
        QSignalSpy gerados(form, &FormRelatorio::relatorioGerado);
        QSignalSpy falhas(form, &FormRelatorio::relatorioFalhou);
        const int antes = form->passoAtual();
        form->botaoProximo()->click();
        if (form->passoAtual() != antes)
            continue;
        // The last step writes the report.
        ASSERT_TRUE(esperarAte([&] { return gerados.count() + falhas.count() > 0; }, 20000));
        ASSERT_EQ(gerados.count(), 1) << (falhas.isEmpty() ? "" : falhas.first().first().toString().toStdString());
        *caminho = gerados.first().first().toString();
        return;
    }
    FAIL() << "the form never wrote the report";
}

// The equipment found on the simulated port, as the menu's "Conectar" does.
std::unique_ptr<SessaoLink> conectar(const char *cenario)
{
    auto sessao = std::make_unique<SessaoLink>([](const QByteArray &) {}, [](bool) {},
                                               criarFabricaComSimulador(QString::fromLatin1(cenario), nullptr));
    sessao->link().searchEquip();
    esperarAte([&] { return !sessao->link().buscandoEquip(); }, 5000);
    sessao->link().periodicTimerEvent();
    return sessao;
}

void testeSonda(const char *cenario, const Formulario &f, QString *caminho)
{
    auto sessao = conectar(cenario);
    ASSERT_TRUE(sessao->link().isConected());
    QTest::qWait(1100); // past an idle status, as a technician opening the card would be
    auto tela = std::make_unique<TelaTesteSonda>(*sessao);
    tela->resize(1280, 720);
    tela->show();
    ASSERT_TRUE(esperarAte([&] { return tela->dialogoBusca() == nullptr && tela->dialogoEspera() != nullptr; }, 15000));
    tela->dialogoEspera()->findChild<QPushButton *>("okEspera")->click();
    ASSERT_TRUE(esperarAte([&] { return tela->dados().noxSeries.size() >= 20; }, 5000));
    auto *botao = tela->painelVeredito()->botao();
    botao->click();
    ASSERT_TRUE(tela->timer()->rodando);
    while (tela->timer()->rodando) {
        tela->timer()->tickParaTestes();
        QTest::qWait(5);
    }
    QTest::qWait(200);
    botao->click();
    ASSERT_NO_FATAL_FAILURE(escrever(tela->formRelatorio(), f, caminho));
    tela->acaoSair();
    tela->aoSerFechada();
}

void testeEficiencia(const Formulario &f, QString *caminho)
{
    auto sessao = conectar("bom");
    ASSERT_TRUE(sessao->link().isConected());
    auto tela = std::make_unique<TelaEficienciaCatalitica>(*sessao);
    tela->resize(1280, 720);
    tela->show();
    ASSERT_TRUE(esperarAte([&] { return tela->seletor() && tela->seletor()->isVisible(); }));
    tela->seletor()->campoBusca()->setText("Volkswagen E5");
    tela->seletor()->tocarEntrada(0);
    ASSERT_TRUE(esperarAte([&] { return tela->vehicleChosen(); }));
    ASSERT_TRUE(esperarAte([&] { return tela->dados().noxAntesSeries.size() >= 20; }, 8000));
    auto *botao = tela->painelVeredito()->botao();
    botao->click();
    QTest::qWait(200);
    botao->click();
    ASSERT_NO_FATAL_FAILURE(escrever(tela->formRelatorio(), f, caminho));
    tela->acaoSair();
    tela->aoSerFechada();
}

QStringList coluna(FormListRelatorios *l, int c)
{
    QStringList o;
    for (int i = 0; i < l->modelo()->rowCount(); ++i)
        o << l->modelo()->index(i, c).data().toString();
    return o;
}

void buscar(FormListRelatorios *l, const QString &texto)
{
    l->campoBusca()->clear();
    QTest::keyClicks(l->campoBusca(), texto);
    QTest::keyClick(l->campoBusca(), Qt::Key_Return);
    // The search runs off the event thread.
    EXPECT_TRUE(esperarAte([&] { return !l->buscando(); }));
}

} // namespace

TEST(JornadaHistorico, TwoProbeReportsOfOnePartAndAnEfficiencyReportAreFoundAndThePartsPastShowsBoth)
{
    CasaTemporaria casa;
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    QDir().mkpath(casa.caminho() + "/TalvoranRel/RelatoriosNOx");

    QString aprovado, reprovado, eficiencia;
    ASSERT_NO_FATAL_FAILURE(testeSonda("bom", {"OS-J1", kSerial, kPlaca}, &aprovado));
    ASSERT_NO_FATAL_FAILURE(testeSonda("reprovado", {"OS-J2", kSerial, kPlaca}, &reprovado));
    // The two probe reports are in the history before the third form asks.
    ASSERT_TRUE(historicoRelatorio::historico()->aguardar(20000));
    QString vistoPlaca;
    ASSERT_NO_FATAL_FAILURE(testeEficiencia({"OS-J3", "CAT-5", kPlaca, &vistoPlaca}, &eficiencia));
    if (g_formTemPlaca) {
        // "Este veículo já teve 2 testes; o último em <today>: Reprovado"
        EXPECT_TRUE(vistoPlaca.contains(QStringLiteral(" 2 "))) << vistoPlaca.toStdString();
        EXPECT_TRUE(vistoPlaca.contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))))
            << vistoPlaca.toStdString();
        EXPECT_TRUE(vistoPlaca.contains(AllTexts::texto(QStringLiteral("reprovado")), Qt::CaseInsensitive))
            << vistoPlaca.toStdString();
    }
    ASSERT_TRUE(historicoRelatorio::historico()->aguardar(20000));

    QWidget tela;
    tela.resize(1280, 720);
    tela.show();
    QObject dono;
    auto *l = new FormListRelatorios(&dono);
    l->setAbridor([](const QString &) { return true; });
    l->formListRelatorio(&tela);
    ASSERT_TRUE(esperarAte([&] { return l->dialogo() != nullptr; }));
    ASSERT_TRUE(esperarAte([&] { return l->modelo()->total() == 3; }));
    EXPECT_EQ(coluna(l, ModeloHistorico::colOrdem), (QStringList{"OS-J3", "OS-J2", "OS-J1"}));
    EXPECT_EQ(coluna(l, ModeloHistorico::colTeste),
              (QStringList{tr_("tituloefic"), tr_("titulobancada"), tr_("titulobancada")}));
    EXPECT_EQ(coluna(l, ModeloHistorico::colConclusao),
              (QStringList{tr_("aprovado"), tr_("reprovado"), tr_("aprovado")}));
    EXPECT_EQ(l->caminhos(), (QStringList{eficiencia, reprovado, aprovado}));

    // By part serial, typed as anyone would.
    buscar(l, QStringLiteral("sn-j77"));
    EXPECT_EQ(coluna(l, ModeloHistorico::colOrdem), (QStringList{"OS-J2", "OS-J1"}));
    // By plate: the vehicle's three reports.
    if (g_formTemPlaca) {
        buscar(l, QStringLiteral("abc-1d23"));
        EXPECT_EQ(coluna(l, ModeloHistorico::colOrdem), (QStringList{"OS-J3", "OS-J2", "OS-J1"}));
        EXPECT_EQ(coluna(l, ModeloHistorico::colPlaca), (QStringList{kPlaca, kPlaca, kPlaca}));
    } else {
        std::cout << "[ note     ] the report form has no plate field yet: the plate search is not checked\n";
    }

    // The part's past, from the rejected report's row.
    buscar(l, QString());
    l->tabela()->setCurrentIndex(l->modelo()->index(1, 0));
    QTest::mouseClick(l->botaoPeca(), Qt::LeftButton);
    DialogoHistoricoPeca *p = l->historicoPeca();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->testes().size(), 2);
    EXPECT_EQ(p->testes()[0].item.ordemServico, QStringLiteral("OS-J2"));
    EXPECT_EQ(p->testes()[1].item.ordemServico, QStringLiteral("OS-J1"));
    EXPECT_EQ(p->tabela()->item(0, 2)->text(), tr_("reprovado"));
    EXPECT_EQ(p->tabela()->item(1, 2)->text(), tr_("aprovado"));
    // The failing part read 185 ppm of NOx; the good one far less.
    ASSERT_TRUE(p->testes()[0].leitura && p->testes()[0].leitura->valor);
    ASSERT_TRUE(p->testes()[1].leitura && p->testes()[1].leitura->valor);
    EXPECT_EQ(p->testes()[0].leitura->item, QStringLiteral("NOx"));
    EXPECT_NEAR(*p->testes()[0].leitura->valor, 185, 10);
    EXPECT_LT(*p->testes()[1].leitura->valor, 40);
    ASSERT_EQ(p->grafico()->pontos().size(), 2);
    EXPECT_EQ(p->grafico()->pontos()[1].valor, *p->testes()[0].leitura->valor);
    EXPECT_TRUE(p->grafico()->accessibleName().startsWith(tr_("titulobancada") + " - NOx (ppm): "));
    fecharDialogos();
    AllTexts::descarregar();
    // OMBRELUX_JORNADA_GUARDAR=folder keeps the reports and their history
    // (a home to start the workstation in and look at the list).
    if (const QString guardar = qEnvironmentVariable("OMBRELUX_JORNADA_GUARDAR"); !guardar.isEmpty()) {
        ASSERT_TRUE(historicoRelatorio::historico()->aguardar(20000));
        QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), casa.caminho() + QStringLiteral("/."), guardar});
    }
}
