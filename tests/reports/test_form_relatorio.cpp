// The report form: field rules, step checks, photographs, file name and
// generation (the saved message only once the file is whole).
#include "ambiente_relatorios.h"
#include "comum/log.h"
#include "link/globais_equip.h"
#include "reports/form_list_relatorios.h"
#include "reports/form_relatorio.h"
#include "reports/report_table_teste.h"

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FormTeste : public ::testing::Test {
protected:
    FormRelatorio *novoForm()
    {
        auto *f = new FormRelatorio(std::make_shared<ReportTableTeste>(), QStringLiteral("Teste de bancada"));
        f->setArmazenamento(amb.store());
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        forms << f;
        return f;
    }
    void TearDown() override
    {
        for (const QPointer<FormRelatorio> &f : forms)
            delete f.data();
        Configuracoes::reiniciarParaTestes();
    }
    static void digitar(FormRelatorio *f, const QString &campo, const QString &texto)
    {
        QLineEdit *e = f->campo(campo);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        // Typed through the input method: QTest's key clicks only know ASCII.
        QInputMethodEvent ev;
        ev.setCommitString(texto);
        QCoreApplication::sendEvent(e, &ev);
    }
    static void proximo(FormRelatorio *f) { QTest::mouseClick(f->botaoProximo(), Qt::LeftButton); }
    static QString corProximo(FormRelatorio *f) { return f->botaoProximo()->property("corFundo").toString(); }
    // Fills steps 1 to 3 with good data and stops on step 4.
    static void ateFotos(FormRelatorio *f, const QString &os = QStringLiteral("4521"))
    {
        digitar(f, "nomeCliente", QStringLiteral("João Câmara"));
        digitar(f, "nomeTecnico", QStringLiteral("Inês"));
        digitar(f, "ordemServico", os);
        digitar(f, "serialEquipamento", QStringLiteral("100D"));
        proximo(f);
        digitar(f, "partNumber", QStringLiteral("PN-1"));
        digitar(f, "serialNumber", QStringLiteral("SN-1"));
        proximo(f);
        f->caixaAvaria(0)->setChecked(true);
        proximo(f);
        ASSERT_EQ(f->passoAtual(), 3);
    }

    AmbienteRelatorios amb;
    QList<QPointer<FormRelatorio>> forms;
};

struct CasoCampo {
    const char *campo;
    const char *valor;
    const char *chave; // "" when no message
};

class RegrasDosCampos : public FormTeste, public ::testing::WithParamInterface<CasoCampo> {};

TEST_P(RegrasDosCampos, MensagemDebaixoDoCampoDepoisDeAlterado)
{
    const CasoCampo c = GetParam();
    FormRelatorio *f = novoForm();
    f->caixaAvaria(6)->setChecked(true); // shows the description input
    EXPECT_EQ(f->mensagemCampo(c.campo), QString()) << "no message before the user changed the field";
    digitar(f, c.campo, QStringLiteral("x"));
    digitar(f, c.campo, QString::fromUtf8(c.valor));
    const QString esperado = *c.chave ? tr_(QString::fromLatin1(c.chave)) : QString();
    EXPECT_EQ(f->mensagemCampo(c.campo), esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Form, RegrasDosCampos,
    ::testing::Values(CasoCampo{"nomeCliente", "Cliente 2", "camponaoaceitanum"},
                      CasoCampo{"nomeCliente", "", "camponaonulo"},
                      CasoCampo{"nomeCliente", "José D'Ávila", ""},
                      CasoCampo{"nomeTecnico", "T3cnico", "camponaoaceitanum"},
                      CasoCampo{"nomeTecnico", "", "camponaonulo"},
                      CasoCampo{"ordemServico", "45/21", "caracteresespeciais"},
                      CasoCampo{"ordemServico", "45_21", "caracteresespeciais"},
                      CasoCampo{"ordemServico", "45\\21", "caracteresespeciais"},
                      CasoCampo{"ordemServico", "", "camponaonulo"},
                      CasoCampo{"ordemServico", "OS-45.21", ""},
                      CasoCampo{"serialEquipamento", "", "camponaonulo"},
                      CasoCampo{"partNumber", "", "camponaonulo"},
                      CasoCampo{"serialNumber", "", "camponaonulo"},
                      CasoCampo{"outrasAvarias", "", "camponaonulo"}));

TEST_F(FormTeste, DigitoNoNomeDoClienteSeguraOPasso1)
{
    FormRelatorio *f = novoForm();
    EXPECT_TRUE(f->botaoVoltar()->isHidden());
    digitar(f, "nomeCliente", QStringLiteral("Cliente 2"));
    digitar(f, "nomeTecnico", QStringLiteral("Inês"));
    digitar(f, "ordemServico", QStringLiteral("4521"));
    digitar(f, "serialEquipamento", QStringLiteral("100D"));
    EXPECT_EQ(corProximo(f), QStringLiteral("#9c9999"));
    ombrelux::CapturaLog log;
    proximo(f);
    EXPECT_EQ(f->passoAtual(), 0);
    EXPECT_EQ(f->mensagemCampo("nomeCliente"), tr_("camponaoaceitanum"));
    EXPECT_FALSE(log.contem(QStringLiteral("certo")));

    digitar(f, "nomeCliente", QStringLiteral("Cliente"));
    EXPECT_EQ(corProximo(f), QColor::fromRgba(0xFF0E5C31).name());
    proximo(f);
    EXPECT_TRUE(log.contem(QStringLiteral("certo")));
    EXPECT_EQ(f->passoAtual(), 1);
    EXPECT_FALSE(f->botaoVoltar()->isHidden());
}

TEST_F(FormTeste, PassoVazioMostraAsMensagensAoAvancar)
{
    FormRelatorio *f = novoForm();
    proximo(f);
    EXPECT_EQ(f->passoAtual(), 0);
    EXPECT_EQ(f->mensagemCampo("nomeCliente"), tr_("camponaonulo"));
    EXPECT_EQ(f->mensagemCampo("ordemServico"), tr_("camponaonulo"));
    EXPECT_EQ(f->mensagemCampo("serialEquipamento"), tr_("camponaonulo"));
}

TEST_F(FormTeste, SerialDoEquipamentoVemPreenchido)
{
    serialEquip = QStringLiteral("-"); // not known yet: the technician types it
    EXPECT_EQ(novoForm()->campo("serialEquipamento")->text(), QString());
    serialEquip = QStringLiteral("321");
    EXPECT_EQ(novoForm()->campo("serialEquipamento")->text(), QStringLiteral("321"));
    reiniciarGlobaisEquip();

    FormRelatorio::fonteSerialEquip = [] { return QStringLiteral("100D"); };
    FormRelatorio *f = novoForm();
    FormRelatorio::fonteSerialEquip = nullptr;
    EXPECT_EQ(f->campo("serialEquipamento")->text(), QStringLiteral("100D"));
    EXPECT_EQ(f->dados().serialEquipamento, QStringLiteral("100D"));
}

struct CasoAvarias {
    std::array<bool, 7> caixas; // semavarias .. outros
    const char *descricao;
    bool passa;
};

class ChecagemAvarias : public ::testing::TestWithParam<CasoAvarias> {};

TEST_P(ChecagemAvarias, Consistencia)
{
    const CasoAvarias c = GetParam();
    ReportDataValidacao d;
    d.semAvarias = c.caixas[0];
    d.danosFisicos = c.caixas[1];
    d.terminaisAmassados = c.caixas[2];
    d.sinaisViolacao = c.caixas[3];
    d.fiacaoRompida = c.caixas[4];
    d.conectorQuebrado = c.caixas[5];
    d.outros = c.caixas[6];
    d.outrasAvarias = QString::fromUtf8(c.descricao);
    EXPECT_EQ(d.verificarAvarias(), c.passa);
}

INSTANTIATE_TEST_SUITE_P(
    Form, ChecagemAvarias,
    ::testing::Values(CasoAvarias{{0, 0, 0, 0, 0, 0, 0}, "", false},   // nothing ticked
                      CasoAvarias{{1, 0, 0, 0, 0, 0, 0}, "", true},    // no damage alone
                      CasoAvarias{{1, 1, 0, 0, 0, 0, 0}, "", false},   // no damage and a damage
                      CasoAvarias{{1, 0, 0, 0, 0, 0, 1}, "x", false},  // no damage and another
                      CasoAvarias{{0, 1, 0, 0, 0, 1, 0}, "", true},    // damages
                      CasoAvarias{{0, 0, 0, 0, 0, 0, 1}, "", false},   // another, undescribed
                      CasoAvarias{{0, 0, 0, 0, 0, 0, 1}, "Rosca", true},
                      CasoAvarias{{0, 0, 1, 0, 0, 0, 1}, "", false}));

TEST_F(FormTeste, OutrosSemDescricaoSeguraOPasso3)
{
    FormRelatorio *f = novoForm();
    ateFotos(f);
    QTest::mouseClick(f->botaoVoltar(), Qt::LeftButton);
    ASSERT_EQ(f->passoAtual(), 2);
    f->caixaAvaria(0)->setChecked(false);
    f->caixaAvaria(6)->setChecked(true);
    EXPECT_TRUE(f->caixaAvaria(6)->isChecked());
    proximo(f);
    EXPECT_EQ(f->passoAtual(), 2);
    EXPECT_EQ(f->mensagemCampo("outrasAvarias"), tr_("camponaonulo"));
    digitar(f, "outrasAvarias", QStringLiteral("Rosca espanada"));
    proximo(f);
    EXPECT_EQ(f->passoAtual(), 3);

    const DadosForm d = f->dados().toDadosForm();
    EXPECT_EQ(d.outrasAvarias, QStringLiteral("Rosca espanada"));
    EXPECT_EQ(d.semAvarias, QString());
    f->caixaAvaria(1)->setChecked(true);
    f->caixaAvaria(6)->setChecked(false);
    const DadosForm e = f->dados().toDadosForm();
    EXPECT_EQ(e.danosFisicos, tr_("danosfisicos"));
    EXPECT_EQ(e.outrasAvarias, QString()); // kept in the input, not in the report
}

TEST_F(FormTeste, SeisFotosEntramQuatroEDuasMaisSomamSeis)
{
    FormRelatorio *f = novoForm();
    ateFotos(f);
    QStringList escolha = {"/f/1.jpg", "/f/2.png", "/f/3.gif", "/f/4.jpg", "/f/5.jpg", "/f/6.jpg"};
    f->setSeletorFotos([&](QWidget *) { return escolha; });
    QTest::mouseClick(f->botaoAdicionarImg(), Qt::LeftButton);
    EXPECT_EQ(f->dados().fotos, QStringList({"/f/1.jpg", "/f/2.png", "/f/3.gif", "/f/4.jpg"}));
    EXPECT_EQ(f->listaFotos()->count(), 4);
    escolha = {"/f/7.jpg", "/f/8.jpg"};
    QTest::mouseClick(f->botaoAdicionarImg(), Qt::LeftButton);
    EXPECT_EQ(f->dados().fotos.size(), 6);
    EXPECT_EQ(f->dados().fotos.last(), QStringLiteral("/f/8.jpg"));
    escolha.clear(); // cancelled
    QTest::mouseClick(f->botaoAdicionarImg(), Qt::LeftButton);
    EXPECT_EQ(f->dados().fotos.size(), 6);
    QTest::mouseClick(f->botaoRemoverImg(), Qt::LeftButton);
    EXPECT_TRUE(f->dados().fotos.isEmpty());
    EXPECT_EQ(f->listaFotos()->count(), 0);
}

TEST_F(FormTeste, NomeDoArquivoSegueALinguaNoMomentoDaAbertura)
{
    const QDateTime momento(QDate(2025, 2, 3), QTime(14, 5, 9));
    for (const auto &[lingua, data] : {std::pair{"en", "02_03_2025_02_05_PM"}, std::pair{"ptbr", "03_02_2025_14_05_09"},
                                       std::pair{"fr", "03_02_2025_14_05_09"}}) {
        Configuracoes::userMap.insert(QStringLiteral("linguagem"), QString::fromLatin1(lingua));
        FormRelatorio *f = novoForm();
        f->setMomentoCriacao(momento);
        digitar(f, "ordemServico", QStringLiteral("123"));
        EXPECT_EQ(QFileInfo(f->caminhoPrevisto()).fileName(),
                  QStringLiteral("RelatorioOmbrelux_OS123_") + QString::fromLatin1(data) + QStringLiteral(".pdf"));
        EXPECT_EQ(QFileInfo(f->caminhoPrevisto()).absolutePath(), amb.pasta());
    }
}

TEST_F(FormTeste, MensagemDeSalvoSoComOArquivoInteiro)
{
    amb.criarPasta();
    FormRelatorio *f = novoForm();
    f->setMomentoCriacao(QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9)));
    QStringList abertos;
    f->setAbridor([&](const QString &c) { abertos << c; });
    ateFotos(f);
    proximo(f);
    ASSERT_EQ(f->passoAtual(), 4);
    EXPECT_EQ(f->botaoProximo()->text(), tr_("gerarrelatorio"));
    QTest::keyClicks(f->campoObservacoes(), QStringLiteral("Conector oxidado"));

    proximo(f);
    // Generation runs; nothing claims success yet, and a second press is refused.
    EXPECT_TRUE(f->gerando());
    EXPECT_EQ(f->mensagemSalvo(), nullptr);
    EXPECT_FALSE(f->botaoProximo()->isEnabled());
    ASSERT_TRUE(esperarAte([&] { return f->mensagemSalvo() != nullptr || f->mensagemErro() != nullptr; }, 20000));
    ASSERT_NE(f->mensagemSalvo(), nullptr);
    const QString caminho = f->enderecoRelatorio();
    EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("RelatorioOmbrelux_OS4521_03_02_2025_14_05_09.pdf"));
    EXPECT_EQ(paginasPdf(caminho), 2);
    EXPECT_TRUE(textoPagina(caminho, 1).contains(QStringLiteral("Conector oxidado")));
    auto *texto = f->mensagemSalvo()->findChild<QLabel *>(QStringLiteral("textoSalvo"));
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->text(), tr_("pdfsalvo"));

    QTest::mouseClick(f->mensagemSalvo()->findChild<QPushButton *>(QStringLiteral("visualizar")), Qt::LeftButton);
    EXPECT_EQ(abertos, QStringList({caminho}));
    QTest::mouseClick(f->mensagemSalvo()->findChild<QPushButton *>(QStringLiteral("fecharSalvo")), Qt::LeftButton);
    EXPECT_TRUE(esperarAte([&] { return f->mensagemSalvo() == nullptr; }));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->passoAtual(), 4);

    // A second generation from the same form keeps the first file.
    proximo(f);
    ASSERT_TRUE(esperarAte([&] { return f->mensagemSalvo() != nullptr; }, 20000));
    EXPECT_TRUE(f->enderecoRelatorio().endsWith(QStringLiteral("09 (2).pdf")));
    EXPECT_EQ(amb.pdfsNaPasta().size(), 2);
}

// Characters Windows refuses in a file name change only the name: page 1
// prints the order as typed, and the list reads the name's order back.
TEST_F(FormTeste, OrdemComCaracteresProibidosSoMudaONomeDoArquivo)
{
    amb.criarPasta();
    FormRelatorio *f = novoForm();
    f->setMomentoCriacao(QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9)));
    const QString ordem = QStringLiteral("A:45*21?<B>|\"C\"");
    ateFotos(f, ordem);
    proximo(f);
    proximo(f);
    ASSERT_TRUE(esperarAte([&] { return f->mensagemSalvo() != nullptr || f->mensagemErro() != nullptr; }, 20000));
    ASSERT_NE(f->mensagemSalvo(), nullptr);
    const QString caminho = f->enderecoRelatorio();
    EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("RelatorioOmbrelux_OSA-45-21--B---C-_03_02_2025_14_05_09.pdf"));
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), amb.pasta());
    EXPECT_EQ(amb.pdfsNaPasta(), QStringList({QFileInfo(caminho).fileName()}));
    EXPECT_TRUE(textoPagina(caminho, 1).contains(ordem)) << textoPagina(caminho, 1).toStdString();
    const auto lido = FormListRelatorios::_processarNome(QFileInfo(caminho).fileName());
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->ordemServico, QStringLiteral("A-45-21--B---C-"));
}

TEST_F(FormTeste, PastaAusenteECriadaAntesDeGerar)
{
    // Deleted while the program runs, parents and all.
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(amb.pasta()).absolutePath()));
    FormRelatorio *f = novoForm();
    ateFotos(f);
    proximo(f);
    proximo(f);
    ASSERT_TRUE(esperarAte([&] { return f->mensagemSalvo() != nullptr || f->mensagemErro() != nullptr; }, 20000));
    ASSERT_NE(f->mensagemSalvo(), nullptr);
    EXPECT_EQ(QFileInfo(f->enderecoRelatorio()).absolutePath(), amb.pasta());
    EXPECT_EQ(paginasPdf(f->enderecoRelatorio()), 2);
}

TEST_F(FormTeste, PastaQueNaoPodeSerCriadaMostraOMotivoENadaMaisMuda)
{
    // A file where the folder should be.
    QDir().mkpath(QFileInfo(amb.pasta()).absolutePath());
    QFile ocupa(amb.pasta());
    ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
    ocupa.close();
    FormRelatorio *f = novoForm();
    ateFotos(f);
    proximo(f);
    QSignalSpy falhou(f, &FormRelatorio::relatorioFalhou);
    ombrelux::CapturaLog log;
    proximo(f);
    ASSERT_TRUE(esperarAte([&] { return f->mensagemErro() != nullptr; }, 20000));
    QTest::qWait(50);
    EXPECT_EQ(f->mensagemSalvo(), nullptr);
    ASSERT_EQ(falhou.count(), 1);
    const QString erro = falhou.first().first().toString();
    EXPECT_TRUE(erro.contains(QDir::toNativeSeparators(amb.pasta())));
    EXPECT_TRUE(log.contem(QStringLiteral("Não foi possível criar a pasta de relatórios: ")
                           + QDir::toNativeSeparators(amb.pasta())));
    auto *caixa = qobject_cast<QMessageBox *>(f->mensagemErro());
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->text(), tr_("errogerarrelatorio") + erro);
    EXPECT_EQ(f->passoAtual(), 4);
    EXPECT_EQ(f->dados().nomeCliente, QStringLiteral("João Câmara"));
    EXPECT_TRUE(f->botaoProximo()->isEnabled());
    EXPECT_TRUE(QFileInfo(amb.pasta()).isFile());
    // No report number was used.
    EXPECT_FALSE(SecureStorageHelper::readSafe(amb.store()).has_value());
}

TEST_F(FormTeste, CruzFechaEAvisa)
{
    FormRelatorio *f = novoForm();
    QSignalSpy fechou(f, &FormRelatorio::fechado);
    QPointer<FormRelatorio> vivo(f);
    QTest::mouseClick(f->botaoFechar(), Qt::LeftButton);
    EXPECT_EQ(fechou.count(), 1);
    EXPECT_TRUE(esperarAte([&] { return vivo.isNull(); }));
}

TEST_F(FormTeste, AbertoPorUmaTelaSobreElaSemEsperar)
{
    QWidget tela;
    tela.resize(1366, 768);
    tela.show();
    auto *f = new FormRelatorio(std::make_shared<ReportTableTeste>(), QStringLiteral("Título"));
    forms << f;
    f->formRelatorio(&tela); // returns at once
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isModal());
    EXPECT_EQ(f->parentWidget(), &tela);
    // Drawn inside the screen's window, over all of it.
    EXPECT_FALSE(f->isWindow());
    EXPECT_EQ(f->geometry(), tela.rect());
    // Tapping outside the box does not close it.
    QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(f->isVisible());
    f->close();
}

} // namespace
