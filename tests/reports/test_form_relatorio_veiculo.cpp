// The vehicle on the report form (plate, VIN, odometer): what a typed text
// becomes, the VIN's warning, and the record and page 1 it reaches through a
// real save; the technician remembered from one saved report to the next;
// the workshop of the settings at the head of page 1, sound at long values;
// and the form's word on a part or a vehicle the history has seen before.
#include "form_teste.h"
#include "formulario_relatorio.h"
#include "relatorio_exemplo.h"

#include "historico/banco_historico.h"
#include "historico/consulta_historico.h"
#include "reports/form_relatorio_visto.h"
#include "reports/historico_relatorio.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// An evaluation that concludes as the screens word it.
class TabelaConclusao : public IReportTable {
public:
    explicit TabelaConclusao(bool aprovada) : m_aprovada(aprovada) {}
    TabelaRelatorio gerarTabela() const override
    {
        const QString v = tr_(m_aprovada ? "aprovado" : "reprovado");
        return {{tr_("parametros"), tr_("valorlido"), tr_("valoresperado"), tr_("aprovacao")},
                {"NOx", m_aprovada ? "80" : "1800", "0 - 1500", v}};
    }
    QString conclusion() const override { return tr_(m_aprovada ? "aprovado" : "reprovado"); }

private:
    bool m_aprovada;
};

struct Veiculo {
    QString placa, vin, km;
};

class FormVeiculo : public FormTeste {
protected:
    // Shown alone, or over `tela` as a screen opens it.
    FormRelatorio *formCom(std::shared_ptr<const IReportTable> tabela, QWidget *tela = nullptr)
    {
        auto *f = new FormRelatorio(std::move(tabela), tr_(QStringLiteral("titulobancada")));
        f->setArmazenamento(amb.store());
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->consultaVistoAntes()->setPausaMs(0);
        if (tela)
            f->formRelatorio(tela);
        else
            f->show();
        forms << f;
        return f;
    }
    // Step 1 filled, then the part and the vehicle typed on step 2.
    static void atePeca(FormRelatorio *f, const QString &os, const QString &serial, const Veiculo &v = {})
    {
        digitar(f, "nomeCliente", QStringLiteral("Transportes Serra Azul"));
        digitar(f, "nomeTecnico", QStringLiteral("Inês"));
        digitar(f, "ordemServico", os);
        digitar(f, "serialEquipamento", QStringLiteral("100D"));
        proximo(f);
        ASSERT_EQ(f->passoAtual(), 1);
        digitar(f, "partNumber", QStringLiteral("PN-5801"));
        digitar(f, "serialNumber", serial);
        if (!v.placa.isNull())
            digitar(f, "placa", v.placa);
        if (!v.vin.isNull())
            digitar(f, "vin", v.vin);
        if (!v.km.isNull())
            digitar(f, "odometroKm", v.km);
    }
    // From step 2 to the saved file; its path, or empty.
    static QString salvar(FormRelatorio *f)
    {
        proximo(f);
        f->caixaAvaria(0)->setChecked(true);
        proximo(f);
        proximo(f);
        proximo(f);
        if (!esperarAte([&] { return f->mensagemSalvo() != nullptr || f->mensagemErro() != nullptr; }, 20000)
            || !f->mensagemSalvo())
            return {};
        return f->enderecoRelatorio();
    }
    static QList<historico::RegistroHistorico> registros()
    {
        QList<historico::RegistroHistorico> l;
        if (!historicoRelatorio::historico()->aguardar(20000))
            return l;
        historico::BancoHistorico b;
        if (!b.abrirArquivo(historicoRelatorio::caminhoBanco(), historico::BancoHistorico::Modo::leitura).ok())
            return l;
        historico::FiltroHistorico filtro;
        filtro.limite = 0;
        for (const historico::ItemHistorico &i : historico::buscar(b, filtro))
            l << *historico::registro(b, i.id);
        return l;
    }
    static QString png(const QString &pasta, QSize tamanho)
    {
        QImage img(tamanho, QImage::Format_RGB32);
        img.fill(QColor(0x0E, 0x5C, 0x31));
        QPainter p(&img);
        p.fillRect(QRect(0, 0, tamanho.width() / 3, tamanho.height()), QColor(0xD0, 0x18, 0x07));
        p.end();
        const QString caminho = pasta + QStringLiteral("/logotipo_escolhido.png");
        img.save(caminho, "PNG");
        return caminho;
    }
};

struct CasoVin {
    const char *nome;
    const char *digitado;
    const char *mostrado; // the field's text
    const char *aviso;    // catalogue key, "" for none
};
void PrintTo(const CasoVin &c, std::ostream *os) { *os << c.nome; }

class RegraVin : public FormVeiculo, public ::testing::WithParamInterface<CasoVin> {};

} // namespace

// The VIN is taken in capitals as typed; one that is not 17 letters and
// digits without I, O or Q gets a warning beside it, which holds nothing back.
TEST_P(RegraVin, UpperCasedWithAWarningThatHoldsNothingBack)
{
    const CasoVin c = GetParam();
    const QString digitado = QString::fromUtf8(c.digitado);
    EXPECT_EQ(ReportDataValidacao::avisoVin(digitado), QString::fromLatin1(c.aviso));

    FormRelatorio *f = formCom(std::make_shared<ReportTableTeste>());
    atePeca(f, QStringLiteral("OS-1"), QStringLiteral("SN-1"), {{}, digitado, {}});
    EXPECT_EQ(f->campo("vin")->text(), QString::fromUtf8(c.mostrado));
    QString esperado;
    if (QByteArray(c.aviso) == "vintamanho")
        esperado = tr_(QStringLiteral("vintamanho")).arg(QString::fromUtf8(c.mostrado).trimmed().size());
    else if (*c.aviso)
        esperado = tr_(QString::fromLatin1(c.aviso));
    EXPECT_EQ(f->mensagemCampo("vin"), esperado);
    EXPECT_EQ(f->campo("vin")->accessibleDescription(), esperado);
    // A warning, not a refusal: the step goes on and the VIN is kept.
    proximo(f);
    EXPECT_EQ(f->passoAtual(), 2);
    EXPECT_EQ(f->dados().toDadosForm().vin, QString::fromUtf8(c.mostrado).trimmed());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RegraVin,
    ::testing::Values(CasoVin{"vazio", "", "", ""},
                      CasoVin{"valido", "9BWZZZ377VT004251", "9BWZZZ377VT004251", ""},
                      CasoVin{"minusculas", "9bwzzz377vt004251", "9BWZZZ377VT004251", ""},
                      CasoVin{"espacosnaspontas", " 9BWZZZ377VT004251 ", " 9BWZZZ377VT004251 ", ""},
                      CasoVin{"curto", "9BWZZZ377VT00425", "9BWZZZ377VT00425", "vintamanho"},
                      CasoVin{"longo", "9BWZZZ377VT0042512", "9BWZZZ377VT0042512", "vintamanho"},
                      CasoVin{"letraO", "9BWZZZ377VTO04251", "9BWZZZ377VTO04251", "vinletras"},
                      CasoVin{"letraIminuscula", "9bwzzz377vti04251", "9BWZZZ377VTI04251", "vinletras"},
                      CasoVin{"letraQ", "9BWZZZ377VTQ04251", "9BWZZZ377VTQ04251", "vinletras"},
                      CasoVin{"hifen", "9BW-ZZ377VT004251", "9BW-ZZ377VT004251", "vinletras"},
                      CasoVin{"acento", "9BWZZZ377VTÉ04251", "9BWZZZ377VTÉ04251", "vinletras"},
                      CasoVin{"letrasecurto", "9BWO", "9BWO", "vinletras"}),
    [](const auto &info) { return std::string(info.param.nome); });

// The plate in capitals; the odometer keeps the digits of what is typed or
// pasted; all three are named for screen readers by their labels.
TEST_F(FormVeiculo, PlateInCapitalsOdometerInDigitsEachNamedByItsLabel)
{
    FormRelatorio *f = formCom(std::make_shared<ReportTableTeste>());
    atePeca(f, QStringLiteral("OS-1"), QStringLiteral("SN-1"),
            {QStringLiteral("abc-1d23"), QString(), QStringLiteral("12a3.456 km")});
    EXPECT_EQ(f->campo("placa")->text(), QStringLiteral("ABC-1D23"));
    EXPECT_EQ(f->campo("odometroKm")->text(), QStringLiteral("123456"));
    EXPECT_EQ(f->mensagemCampo("placa"), QString());
    EXPECT_EQ(f->mensagemCampo("odometroKm"), QString());
    EXPECT_EQ(f->campo("placa")->accessibleName(), tr_(QStringLiteral("placa")));
    EXPECT_EQ(f->campo("vin")->accessibleName(), tr_(QStringLiteral("vin")));
    EXPECT_EQ(f->campo("odometroKm")->accessibleName(), tr_(QStringLiteral("hodometrokm")));
    // Tab runs from the part's serial through the vehicle's three fields.
    QStringList ordem;
    for (QWidget *w = f->campo("serialNumber")->nextInFocusChain(); ordem.size() < 3 && w != f->campo("serialNumber");
         w = w->nextInFocusChain())
        if (w->isVisibleTo(f) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            ordem << w->objectName();
    EXPECT_EQ(ordem, QStringList({"placa", "vin", "odometroKm"}));
}

// Typed on the form, saved for real: the plate, the VIN and the odometer are
// in the history's SQLite file and on page 1 of the PDF.
TEST_F(FormVeiculo, VehicleReachesTheRecordAndPage1)
{
    amb.criarPasta();
    FormRelatorio *f = formCom(std::make_shared<TabelaConclusao>(true));
    atePeca(f, QStringLiteral("OS-2291"), QStringLiteral("SN-48213"),
            {QStringLiteral("abc1d23"), QStringLiteral("9bwzzz377vt004251"), QStringLiteral("123456")});
    const QString caminho = salvar(f);
    ASSERT_FALSE(caminho.isEmpty());

    const QList<historico::RegistroHistorico> todos = registros();
    ASSERT_EQ(todos.size(), 1);
    EXPECT_EQ(todos[0].placa, QStringLiteral("ABC1D23"));
    EXPECT_EQ(todos[0].vin, QStringLiteral("9BWZZZ377VT004251"));
    EXPECT_EQ(todos[0].odometroKm, std::optional<qint64>(123456));
    EXPECT_EQ(todos[0].arquivoPdf, QFileInfo(caminho).fileName());

    const QString p1 = textoPagina(caminho, 1);
    EXPECT_EQ(depoisDe(p1, tr_(QStringLiteral("placa"))), QStringLiteral("ABC1D23")) << p1.toStdString();
    EXPECT_EQ(depoisDe(p1, tr_(QStringLiteral("vin"))), QStringLiteral("9BWZZZ377VT004251"));
    EXPECT_EQ(depoisDe(p1, tr_(QStringLiteral("hodometro"))), QStringLiteral("123456 km"));
    // Under its own heading, after the general data and before the part's.
    const qsizetype geral = p1.indexOf(tr_(QStringLiteral("infosgerais")));
    const qsizetype veiculo = p1.indexOf(tr_(QStringLiteral("veiculorelatorio")));
    const qsizetype peca = p1.indexOf(tr_(QStringLiteral("infosequip")));
    EXPECT_LT(geral, veiculo);
    EXPECT_LT(veiculo, peca);
}

// No vehicle given: nothing of it in the record, no heading on page 1.
TEST_F(FormVeiculo, NoVehicleLeavesItOut)
{
    amb.criarPasta();
    FormRelatorio *f = formCom(std::make_shared<TabelaConclusao>(true));
    atePeca(f, QStringLiteral("OS-2292"), QStringLiteral("SN-48214"));
    const QString caminho = salvar(f);
    ASSERT_FALSE(caminho.isEmpty());
    const QList<historico::RegistroHistorico> todos = registros();
    ASSERT_EQ(todos.size(), 1);
    EXPECT_TRUE(todos[0].placa.isEmpty());
    EXPECT_TRUE(todos[0].vin.isEmpty());
    EXPECT_FALSE(todos[0].odometroKm.has_value());
    const QString p1 = textoPagina(caminho, 1);
    for (const char *k : {"veiculorelatorio", "placa", "hodometro"})
        EXPECT_FALSE(p1.contains(tr_(QString::fromLatin1(k)))) << k;
}

// The technician of the last saved report starts the next form, also after
// the configuration is read again; a report that failed remembers nothing.
TEST_F(FormVeiculo, TechnicianOfTheLastSavedReportStartsTheNextForm)
{
    amb.criarPasta();
    FormRelatorio *primeiro = novoForm();
    EXPECT_EQ(primeiro->campo("nomeTecnico")->text(), QString());
    primeiro->setEscritor(escritorSemPdf());
    ateFotos(primeiro); // the technician "Inês"
    proximo(primeiro);
    proximo(primeiro);
    ASSERT_TRUE(esperarAte([&] { return primeiro->relatorioFeito(); }));
    const QJsonObject arquivo =
        QJsonDocument::fromJson(amb.raiz->ler(QStringLiteral("assets/jsons/configuracoes.json"))).object();
    EXPECT_EQ(arquivo.value(QStringLiteral("ultimoTecnico")).toString(), QStringLiteral("Inês"));

    Configuracoes::reiniciarParaTestes();
    Configuracoes::loadData();
    FormRelatorio *segundo = novoForm();
    EXPECT_EQ(segundo->campo("nomeTecnico")->text(), QStringLiteral("Inês"));
    EXPECT_FALSE(segundo->dados().pendencias(0).contains(QStringLiteral("nometecnico")));

    segundo->setEscritor([](const QString &, const DadosForm &, std::shared_ptr<const IReportTable>,
                            const ReportDataValidacao &, const QString &, const ArmazenamentoSeguro &,
                            ConclusaoRelatorio pronto) { pronto({false, {}, QStringLiteral("disco cheio")}); });
    ateFotos(segundo, QStringLiteral("4522"));
    segundo->campo("nomeTecnico")->setText(QStringLiteral("Carla"));
    proximo(segundo);
    proximo(segundo);
    ASSERT_TRUE(esperarAte([&] { return segundo->mensagemErro() != nullptr; }));
    Configuracoes::reiniciarParaTestes();
    Configuracoes::loadData();
    EXPECT_EQ(Configuracoes::ultimoTecnico(), QStringLiteral("Inês"));
}

// The workshop of the settings heads page 1: its logo (the image itself, at
// its own pixels), its name, address and tax id, above the report's title.
// The form's first step names it.
TEST_F(FormVeiculo, WorkshopOfTheSettingsHeadsPage1)
{
    amb.criarPasta();
    const QString logo = png(amb.home.path(), QSize(400, 100));
    ASSERT_TRUE(Configuracoes::salvarOficina({QStringLiteral("Diesel Serra Azul Ltda"),
                                              QStringLiteral("Rua das Palmeiras, 1200 - Curitiba - PR"),
                                              QStringLiteral("12.345.678/0001-90"), logo}));
    FormRelatorio *f = formCom(std::make_shared<TabelaConclusao>(true));
    EXPECT_TRUE(f->rotuloOficina()->isVisibleTo(f));
    EXPECT_EQ(f->rotuloOficina()->text(), tr_(QStringLiteral("oficinadorelatorio")).arg("Diesel Serra Azul Ltda"));
    atePeca(f, QStringLiteral("OS-3001"), QStringLiteral("SN-3001"),
            {QStringLiteral("BRA2E19"), QStringLiteral("9BSR6X40003921784"), QStringLiteral("412380")});
    const QString caminho = salvar(f);
    ASSERT_FALSE(caminho.isEmpty());
    if (const QString destino = qEnvironmentVariable("OMBRELUX_COPIA_PDF"); !destino.isEmpty())
        QFile::copy(caminho, destino + QStringLiteral("/pagina1_oficina.pdf"));

    const QString p1 = textoPagina(caminho, 1);
    const qsizetype nome = p1.indexOf(QStringLiteral("Diesel Serra Azul Ltda"));
    const qsizetype endereco = p1.indexOf(QStringLiteral("Rua das Palmeiras, 1200 - Curitiba - PR"));
    const qsizetype documento = p1.indexOf(tr_(QStringLiteral("documentooficina")).arg("12.345.678/0001-90"));
    const qsizetype titulo = p1.indexOf(tr_(QStringLiteral("relatorioombrelux")));
    ASSERT_GE(nome, 0) << p1.toStdString();
    EXPECT_LT(nome, endereco);
    EXPECT_LT(endereco, documento);
    EXPECT_LT(documento, titulo);
    bool logoNaPagina1 = false;
    for (const ImagemPdf &i : imagensPdf(caminho))
        logoNaPagina1 |= i.pagina == 1 && i.largura == 400 && i.altura == 100;
    EXPECT_TRUE(logoNaPagina1);
}

// The longest values every field takes, words too long for a line among
// them, with the workshop and the vehicle: page 1 stays inside its content
// area, no text is drawn over another, and every value is still there.
TEST_F(FormVeiculo, Page1StaysSoundAtTheLongestValues)
{
    amb.criarPasta();
    const QString logo = png(amb.home.path(), QSize(1600, 1600));
    ASSERT_TRUE(Configuracoes::salvarOficina({QStringLiteral("Oficina Mecânica Diesel Serra Azul Transportes e Logística"),
                                              QStringLiteral("Avenida Brasil"),
                                              QString(30, QLatin1Char('9')), logo}));
    DadosForm d = dadosExemplo();
    d.nomeCliente = QString(40, QLatin1Char('M'));
    d.nomeTecnico = QStringLiteral("Maria Aparecida dos Santos Figueiredo");
    d.ordemServico = QString(30, QLatin1Char('8'));
    d.serialEquipamento = QString(40, QLatin1Char('0'));
    d.partNumber = QString(40, QLatin1Char('P'));
    d.serialNumber = QString(40, QLatin1Char('S'));
    d.semAvarias = tr_(QStringLiteral("semavarias"));
    d.terminaisAmassados = tr_(QStringLiteral("terminaisamassados"));
    d.sinaisViolacao = tr_(QStringLiteral("sinaisviolacao"));
    d.fiacaoRompida = tr_(QStringLiteral("fiacaorompida"));
    d.outrasAvarias = QString(100, QLatin1Char('X'));
    d.observacoes = QString(200, QLatin1Char('O'));
    d.placa = QString(12, QLatin1Char('Z'));
    d.vin = QString(24, QLatin1Char('V'));
    d.odometroKm = QStringLiteral("9999999");
    d.oficina = Configuracoes::oficina();
    d.oficina.endereco = QStringLiteral("Avenida ").repeated(40); // a hand-edited configuration
    const Gerado g = gerar(amb, QStringLiteral("RelatorioOmbrelux_OS8_03_02_2025_14_05_09.pdf"), d);
    ASSERT_TRUE(g.r.ok) << g.r.erro.toStdString();
    if (const QString destino = qEnvironmentVariable("OMBRELUX_COPIA_PDF"); !destino.isEmpty())
        QFile::copy(g.r.caminho, destino + QStringLiteral("/pagina1_longa.pdf"));

    // Every word's box on page 1, from poppler.
    const QString bbox = executar(QStringLiteral("pdftotext"),
                                  {"-f", "1", "-l", "1", "-bbox", g.r.caminho, "-"});
    static const QRegularExpression reWord(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<std::pair<QRectF, QString>> palavras;
    for (auto it = reWord.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        palavras.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         m.captured(5)});
    }
    ASSERT_GT(palavras.size(), 40);
    const QRectF conteudo(45, 45, 595.28 - 90, 841.89 - 90);
    QString texto;
    for (int i = 0; i < palavras.size(); ++i) {
        const auto &[r, palavra] = palavras[i];
        texto += palavra;
        EXPECT_TRUE(conteudo.adjusted(-1, -1, 1, 1).contains(r))
            << palavra.toStdString() << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        for (int j = i + 1; j < palavras.size(); ++j) {
            const QRectF comum = r.intersected(palavras[j].first);
            EXPECT_TRUE(comum.width() < 0.6 || comum.height() < 0.6)
                << palavra.toStdString() << " over " << palavras[j].second.toStdString();
        }
    }
    // Broken over lines, the long values are all there; the workshop's
    // address is cut short with "…".
    for (const QString &v : {d.nomeCliente, d.serialEquipamento, d.partNumber, d.serialNumber, d.outrasAvarias,
                             d.placa, d.vin, d.oficina.nome, d.oficina.documento})
        EXPECT_TRUE(texto.contains(QString(v).remove(QLatin1Char(' ')))) << v.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("9999999")));
    EXPECT_TRUE(texto.contains(QStringLiteral("…")));
    EXPECT_TRUE(g.p1.contains(QStringLiteral("Pág 1")));
}

// Two reports of the same part and vehicle, approved and then rejected: the
// third form says so on step 2 before anything is saved, for the serial and
// for the plate as typed otherwise; an unknown serial says nothing.
TEST_F(FormVeiculo, PartAndVehicleSeenBeforeAreToldBeforeSaving)
{
    amb.criarPasta();
    const QList<std::pair<bool, QDateTime>> antes{
        {true, QDateTime(QDate(2026, 11, 2), QTime(9, 30))}, {false, QDateTime(QDate(2026, 11, 30), QTime(16, 10))}};
    int n = 0;
    for (const auto &[aprovada, quando] : antes) {
        FormRelatorio *f = formCom(std::make_shared<TabelaConclusao>(aprovada));
        f->dados().anexos.fimLeitura = quando;
        atePeca(f, QStringLiteral("OS-%1").arg(++n), QStringLiteral("SN-48213"),
                {QStringLiteral("ABC1D23"), QString(), QString()});
        ASSERT_FALSE(salvar(f).isEmpty());
    }
    ASSERT_EQ(registros().size(), 2);

    QWidget tela;
    tela.resize(1280, 720);
    tela.show();
    FormRelatorio *f = formCom(std::make_shared<TabelaConclusao>(true), &tela);
    QSignalSpy vistos(f, &FormRelatorio::vistoAntesAtualizado);
    atePeca(f, QStringLiteral("OS-3"), QStringLiteral(" sn-48213"));
    ASSERT_TRUE(esperarAte([&] { return f->rotuloVistoPeca()->isVisibleTo(f); }, 10000));
    EXPECT_EQ(f->rotuloVistoPeca()->text(),
              tr_(QStringLiteral("vistoantespeca")).arg(QStringLiteral("2"), QStringLiteral("2026-11-30"),
                                                         tr_(QStringLiteral("reprovado"))));
    EXPECT_EQ(f->rotuloVistoPeca()->accessibleName(), f->rotuloVistoPeca()->text());
    EXPECT_EQ(f->campo("serialNumber")->accessibleDescription(), f->rotuloVistoPeca()->text());
    EXPECT_FALSE(f->rotuloVistoPlaca()->isVisibleTo(f));

    digitar(f, "placa", QStringLiteral("abc-1d23"));
    ASSERT_TRUE(esperarAte([&] { return f->rotuloVistoPlaca()->isVisibleTo(f); }, 10000));
    EXPECT_EQ(f->rotuloVistoPlaca()->text(),
              tr_(QStringLiteral("vistoantesplaca")).arg(QStringLiteral("2"), QStringLiteral("2026-11-30"),
                                                          tr_(QStringLiteral("reprovado"))));

    if (const QString destino = qEnvironmentVariable("OMBRELUX_CAPTURA"); !destino.isEmpty()) {
        digitar(f, "vin", QStringLiteral("9bwzzz377vto0425"));
        digitar(f, "odometroKm", QStringLiteral("412380"));
        tela.grab().save(destino + QStringLiteral("/form_passo2.png"));
    }

    digitar(f, "serialNumber", QStringLiteral("SN-NUNCA-VISTO"));
    ASSERT_TRUE(esperarAte([&] { return !f->rotuloVistoPeca()->isVisibleTo(f); }, 10000));
    EXPECT_TRUE(f->rotuloVistoPlaca()->isVisibleTo(f));
    EXPECT_GE(vistos.count(), 3);
    EXPECT_EQ(registros().size(), 2); // asking wrote nothing
}

// The line itself: once (singular), several times, and each conclusion.
TEST(TextoVistoAntes, CountDateAndConclusion)
{
    AmbienteRelatorios amb;
    historico::VistoAntes v;
    EXPECT_EQ(ConsultaVistoAntes::texto(v, false), QString());
    v.vezes = 1;
    v.ultimaVez = QDateTime(QDate(2026, 11, 30), QTime(23, 50), QTimeZone(-3 * 3600));
    v.ultimaConclusao = historico::Conclusao::aprovado;
    EXPECT_EQ(ConsultaVistoAntes::texto(v, false),
              tr_(QStringLiteral("vistoantespeca1")).arg(QStringLiteral("2026-11-30"), tr_(QStringLiteral("aprovado"))));
    v.vezes = 3;
    v.ultimaConclusao = historico::Conclusao::registro;
    EXPECT_EQ(ConsultaVistoAntes::texto(v, true),
              tr_(QStringLiteral("vistoantesplaca"))
                  .arg(QStringLiteral("3"), QStringLiteral("2026-11-30"), tr_(QStringLiteral("semveredito"))));
    v.ultimaConclusao = historico::Conclusao::indeterminada;
    EXPECT_TRUE(ConsultaVistoAntes::texto(v, false).endsWith(tr_(QStringLiteral("conclusaonaoregistrada"))));
}
