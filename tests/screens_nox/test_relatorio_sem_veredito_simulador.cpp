// The three tests that judge nothing (Jumpy module, temperature sensors, OBD
// reading) against the simulated equipment over the real link, down to the
// written PDF: the report button waits for the first reading, is reached by
// Tab and pressed by the keyboard; the report is a record of the readings
// (page 1 names the test, the moment and the conclusion; page 2 every row,
// never an approval), and its sealed log checks against it.
#include "screens_nox/jumpy/tela_jumpy.h"
#include "screens_nox/obd/tela_leitura_falhas.h"
#include "screens_nox/temperatura/tela_sensor_temp.h"

#include "ambiente_teste.h"
#include "casa_temporaria.h"
#include "dialogos.h"
#include "fabrica_um_equipamento.h"
#include "formulario_relatorio.h"
#include "verificar_registro.h"

#include "comum/all_texts.h"
#include "comum/registro_leituras.h"
#include "link/ad_serial_com.h"
#include "link/enums_obd.h"
#include "link/sessao_link.h"
#include "reports/form_relatorio.h"
#include "reports/resumo_relatorio.h"
#include "simulador/cenario_equipamento.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Takes the string by value, so remove() strips every whitespace character from the copy only.
// Applied to both the PDF text and each cell, this makes line breaks or column padding in the
// extracted text irrelevant to the match.
QString semEspacos(QString s)
{
    return s.remove(QRegularExpression(QStringLiteral("\\s")));
}

QString textoDaPagina(const QString &pdf, int pagina)
{
    // Runs pdftotext on a single page, since -f and -l are both n. -layout keeps a label and its
    // value on the same output line, which depoisDe relies on, and "-" sends the text to stdout.
    // It waits up to 20 s; if the tool fails or times out, whatever output exists is returned,
    // possibly empty.
    QProcess p;
    const QString n = QString::number(pagina);
    p.start(QStringLiteral("pdftotext"), {"-f", n, "-l", n, "-layout", pdf, "-"});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text after a label on the same line of a page (-layout output).
QString depoisDe(const QString &pagina, const QString &rotulo)
{
    // Scans lines in order and the first line holding the label wins, so a label that also occurs
    // earlier on the page would yield the wrong value.
    for (const QString &linha : pagina.split(QLatin1Char('\n'))) {
        const qsizetype i = linha.indexOf(rotulo);
        if (i >= 0)
            return linha.mid(i + rotulo.size()).trimmed();
    }
    // No line holds the label: this marker equals no expected value, so the caller's EXPECT fails
    // and prints it.
    return QStringLiteral("<sem rótulo>");
}

QString nomeAcessivel(QWidget *w)
{
    // A null widget, or one with no accessible interface, gives an empty name, and the name check
    // then fails.
    QAccessibleInterface *a = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return a ? a->text(QAccessible::Name) : QString();
}

// Tab from wherever the focus is until it reaches `alvo`, at most once round.
bool tabAte(QWidget *janela, QWidget *alvo)
{
    // Caps the walk at 60 presses. Each press goes to the focused widget, or to the window when
    // nothing has focus.
    for (int i = 0; i < 60; ++i) {
        QWidget *foco = QApplication::focusWidget();
        if (foco == alvo)
            return true;
        // Focus is checked before each press, so a target that already has focus needs no key at
        // all.
        QTest::keyClick(foco ? foco : janela, Qt::Key_Tab);
    }
    return false;
}

// One screen driven until it holds readings worth a report; what its
// record must then say.
struct Caso {
    // Picks the branch of the test that opens and drives the matching screen.
    const char *tela;     // "jumpy", "temperatura", "obd"
    const char *cenario;
    // Checks the generated table against what the named scenario feeds the equipment.
    std::function<void(const CenarioEquipamento &, const TabelaRelatorio &)> conferirLinhas;
};
// Lets gtest print a case as tela_cenario instead of raw bytes.
void PrintTo(const Caso &c, std::ostream *os) { *os << c.tela << "_" << c.cenario; }

// Collects the last column of every row whose first column is parametro, in table order. No match
// gives an empty list, and a repeated row gives several entries, so comparing with a one-element
// list also proves the row occurs exactly once.
QStringList celulas(const TabelaRelatorio &t, const QString &parametro)
{
    QStringList r;
    for (const QStringList &l : t)
        if (l.first() == parametro)
            r << l.last();
    return r;
}

class SemVereditoSimulador : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override
    {
        // The temporary home must exist before anything writes reports or logs under it.
        ASSERT_TRUE(casa.home.isValid());
        AllTexts::setLanguage(QStringLiteral("ptbr"));
        // Creates the report folder beneath the temporary home before any report is written.
        QDir().mkpath(casa.caminho() + "/TalvoranRel/RelatoriosNOx");
    }
    void TearDown() override
    {
        // Closes dialogs left open by a failed step and unloads the texts, so the next case starts
        // from its own language.
        fecharDialogos();
        AllTexts::descarregar();
    }

    // Opens the screen, checks its report button waits for readings, then
    // drives it to readings; returns the screen and its button.
    template <class Tela>
    std::unique_ptr<Tela> abrir(SessaoLink &sessao)
    {
        auto t = std::make_unique<Tela>(sessao);
        t->resize(1280, 720);
        t->show();
        // Both button checks come before iniciar(), so they see the screen as it stands before any
        // reading arrives.
        EXPECT_FALSE(t->botaoRelatorioWidget()->isEnabled()) << "a report before any reading";
        EXPECT_EQ(t->botaoRelatorioWidget()->toolTip(), tr_("aguardandoleituras"));
        t->iniciar();
        return t;
    }

    CasaTemporaria casa;
};

} // namespace

TEST_P(SemVereditoSimulador, KeyboardReportOfTheReadingsWithItsSealedLog)
{
    const Caso &caso = GetParam();
    // Looks up the scenario from the case's name; the same value feeds the simulated equipment and
    // conferirLinhas.
    const CenarioEquipamento cenario = *cenarioPorNome(QString::fromLatin1(caso.cenario));
    SessaoLink sessao(std::make_shared<FabricaUmEquipamento>(cenario));
    ADSerialCom &link = sessao.link();
    // Searches for the equipment, waits up to 5 s for the search to end, requires a connection,
    // then runs one periodic tick by hand before any screen opens.
    link.searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !link.buscandoEquip(); }, 5000));
    ASSERT_TRUE(link.isConected());
    link.periodicTimerEvent();

    std::unique_ptr<TelaTesteBase> tela;
    QPushButton *botao = nullptr;
    // Each branch stores a lambda holding the screen's raw pointer. It stays valid because tela
    // owns the screen until the end of the test.
    std::function<std::shared_ptr<const IReportTable>()> avaliacao;
    QString titulo;
    // Only the Jumpy branch sets this, and the chart attachment is expected to exist exactly when
    // it is true.
    bool comGrafico = false;
    const QString tipo = QString::fromLatin1(caso.tela);
    if (tipo == "jumpy") {
        auto t = abrir<TelaJumpy>(sessao);
        ASSERT_TRUE(esperarAte([&] { return t->iniciada() && link.isConected(); }));
        t->botaoCheckWidget()->click();
        // Waits up to 8 s for three presence rows and the read flag after Check is clicked.
        ASSERT_TRUE(esperarAte([&] { return t->presenca().linhas().size() == 3 && t->dados().lido; }, 8000));
        // A few samples for the chart.
        const auto amostras = t->dados().pressaoSeries.size();
        // Waits for more than 5 further pressure samples past the current count, so the chart
        // holds a series of points.
        ASSERT_TRUE(esperarAte([&] { return t->dados().pressaoSeries.size() > amostras + 5; }, 5000));
        botao = t->botaoRelatorioWidget();
        titulo = tr_("titulojumpy");
        comGrafico = true;
        auto *p = t.get();
        avaliacao = [p] { return std::static_pointer_cast<const IReportTable>(p->avaliacao()); };
        tela = std::move(t);
    } else if (tipo == "temperatura") {
        auto t = abrir<TelaSensorTemp>(sessao);
        // Requires each of the four temperature channels to have been heard at least once, within
        // 5 s.
        ASSERT_TRUE(esperarAte([&] {
            for (int i = 0; i < 4; ++i)
                if (!t->leituras().ouvido(i))
                    return false;
            return true;
        }, 5000));
        botao = t->botaoRelatorioWidget();
        titulo = tr_("titulosensortemp");
        auto *p = t.get();
        avaliacao = [p] { return std::static_pointer_cast<const IReportTable>(p->avaliacao()); };
        tela = std::move(t);
    } else {
        auto t = abrir<TelaLeituraFalhas>(sessao);
        // Waits for both the selector and the alert, closes the alert, then filters the list by
        // typing.
        ASSERT_TRUE(esperarAte([&] { return t->seletor() && t->alerta(); }));
        t->alerta()->close();
        QTest::keyClicks(t->seletor()->campoBusca(), "Volvo E5 - FH");
        const QStringList entradas = t->seletor()->entradas();
        int linha = -1;
        // Keeps the last entry ending with the vehicle name; with none, linha stays -1 and the
        // ASSERT stops the test.
        for (int i = 0; i < entradas.size(); ++i)
            if (entradas[i].endsWith(QStringLiteral("Volvo E5 - FH")))
                linha = i;
        ASSERT_GE(linha, 0);
        t->seletor()->tocarEntrada(linha);
        // The 40 parameters minus those the scenario marks unavailable. For example, 3 unavailable
        // means waiting for 37 values and 3 not-informed entries, up to 10 s.
        const int recebidos = 40 - int(cenario.obdIndisponiveis.size());
        ASSERT_TRUE(esperarAte([&] {
            return t->valores().valoresObd().size() == recebidos
                && t->valores().naoInformados().size() == cenario.obdIndisponiveis.size();
        }, 10000)) << t->valores().valoresObd().size();
        botao = t->botaoRelatorioWidget();
        titulo = tr_("tituloobd");
        auto *p = t.get();
        avaliacao = [p] { return std::static_pointer_cast<const IReportTable>(p->avaliacao()); };
        tela = std::move(t);
    }

    // The button: named by its text, reached by Tab, pressed by Space.
    ASSERT_TRUE(botao->isEnabled());
    // Once readings exist, the button must have no waiting tooltip left.
    EXPECT_TRUE(botao->toolTip().isEmpty());
    EXPECT_EQ(nomeAcessivel(botao), tr_("gerarrelatorio"));
    // Keyboard input only reaches a window that is active, so Tab and Space depend on this wait.
    tela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    ASSERT_TRUE(tabAte(tela.get(), botao)) << "Tab never reaches the report button";
    // The spy must exist before the key press, or the emission would not be counted.
    QSignalSpy abertos(tela.get(), &TelaTesteBase::relatorioAberto);
    // Space activates the focused push button in Qt; it must open exactly one report.
    QTest::keyClick(botao, Qt::Key_Space);
    ASSERT_EQ(abertos.count(), 1);
    FormRelatorio *form = tela->formRelatorio();
    ASSERT_TRUE(form);
    // Fetched after the report opens, so the table checked is the one the form was built from.
    const std::shared_ptr<const IReportTable> a = avaliacao();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->tipo(), TipoRelatorio::registroDeLeituras);
    const TabelaRelatorio tabela = a->gerarTabela();
    caso.conferirLinhas(cenario, tabela);

    const AnexosRelatorio anexos = form->dados().anexos;
    EXPECT_EQ(anexos.grafico.has_value(), comGrafico);
    ASSERT_FALSE(anexos.registro.nomeArquivo.isEmpty());
    // The log's full path: the default folder plus the file name the report attaches.
    // verificarRegistro checks it at the end.
    const QString arquivoLog = RegistroLeituras::pastaPadrao() + "/" + anexos.registro.nomeArquivo;

    const RelatorioEscrito escrito = escreverRelatorioPeloFormulario(form);
    ASSERT_TRUE(escrito.ok()) << escrito.erro.toStdString();
    // Optionally keeps a copy of each PDF. The old copy is removed first because QFile::copy does
    // not overwrite an existing file.
    if (const QString destino = qEnvironmentVariable("OMBRELUX_COPIA_PDF"); !destino.isEmpty()) {
        const QString copia = destino + QStringLiteral("/registro_%1_%2.pdf").arg(caso.tela, caso.cenario);
        QFile::remove(copia);
        QFile::copy(escrito.caminho, copia);
    }

    // Page 1 at a glance: the test, the moment of the reading, the conclusion.
    const QString p1 = textoDaPagina(escrito.caminho, 1);
    // The label plus two spaces matches the label followed by the layout's column gap, so the text
    // after it must equal the screen's title.
    EXPECT_EQ(depoisDe(p1, tr_("testerelatorio") + "  "), titulo) << p1.toStdString();
    EXPECT_EQ(depoisDe(p1, tr_("dataleitura")),
              resumoRelatorio::textoDataLeitura(anexos.fimLeitura, QStringLiteral("ptbr")));
    // Page 1 may show only the start of the conclusion, so the full text must begin with what the
    // page shows. A missing label returns the marker, which is no prefix, so the check fails.
    EXPECT_TRUE(tr_("conclusaoregistro").startsWith(depoisDe(p1, tr_("conclusao") + "  ")))
        << depoisDe(p1, tr_("conclusao")).toStdString();

    // Page 2 on: every row, the conclusion, no limits and never a verdict.
    const QString texto = textoPdf(escrito.caminho);
    const QString corrido = semEspacos(texto);
    for (const QStringList &linha : tabela)
        for (const QString &celula : linha)
            EXPECT_TRUE(corrido.contains(semEspacos(celula))) << celula.toStdString();
    EXPECT_TRUE(corrido.contains(semEspacos(a->conclusion())));
    EXPECT_TRUE(corrido.contains(semEspacos(tr_("semlimites"))));
    // Forbidden words are searched case-insensitively in the raw text, not in the copy with spaces
    // removed.
    for (const QString &proibido :
         {tr_("aprovado"), tr_("reprovado"), tr_("aprovacao"), tr_("valoresperado"), tr_("limitesaplicados")})
        EXPECT_FALSE(texto.contains(proibido, Qt::CaseInsensitive)) << proibido.toStdString();

    // The sealed log is the one the report names.
    const SaidaVerificar confere = verificarRegistro(escrito.caminho, arquivoLog);
    // A code of 0 means the log matches the report; otherwise the tool's message is printed.
    EXPECT_EQ(confere.codigo, 0) << confere.texto.toStdString();

    // Closes the form, then the screen's exit action and its closed handler, in that order.
    form->close();
    tela->acaoSair();
    tela->aoSerFechada();
}

namespace {

void linhasJumpy(const CenarioEquipamento &c, const TabelaRelatorio &t)
{
    // A non-zero failure mask must give exactly the tank and level-error rows, in that order; zero
    // must give the single no-failures row.
    const bool comFalhas = c.jumpy.falhas != 0;
    const QStringList falhas = celulas(t, tr_("falhasjumpy"));
    if (comFalhas)
        EXPECT_EQ(falhas, (QStringList{tr_("errotank"), tr_("erronivelarla")}));
    else
        EXPECT_EQ(falhas, QStringList{tr_("semfalhas")});
    // Bit 2 is the probe, bit 1 the pump, bit 0 the ECU. For example, presenca 0b101 gives probe
    // and ECU present and pump not present.
    const auto presenca = [&](int bit) { return tr_(c.jumpy.presenca & (1 << bit) ? "presente" : "naopresente"); };
    EXPECT_EQ(celulas(t, tr_("sonda")), QStringList{presenca(2)});
    EXPECT_EQ(celulas(t, tr_("bomba")), QStringList{presenca(1)});
    EXPECT_EQ(celulas(t, QStringLiteral("ECU")), QStringList{presenca(0)});
    // The test-in-course row names Check, the button the Jumpy branch pressed.
    EXPECT_EQ(celulas(t, tr_("testeemcurso")), QStringList{QStringLiteral("Check")});
}

void linhasTemperatura(const CenarioEquipamento &c, const TabelaRelatorio &t)
{
    // Channels are labelled Exau 1 to Exau 4, each with exactly one row. A scenario value of
    // 0xFFFF must read naopresente; any other value must end in " °C".
    for (int i = 0; i < 4; ++i) {
        const QStringList v = celulas(t, QStringLiteral("Exau %1").arg(i + 1));
        ASSERT_EQ(v.size(), 1);
        if (c.temperaturasCentesimos[std::size_t(i)] == 0xFFFF)
            EXPECT_EQ(v.first(), tr_("naopresente")) << i;
        else
            EXPECT_TRUE(v.first().endsWith(QStringLiteral(" °C"))) << v.first().toStdString();
    }
}

void linhasObd(const CenarioEquipamento &c, const TabelaRelatorio &t)
{
    EXPECT_EQ(celulas(t, tr_("veiculorelatorio")), QStringList{QStringLiteral("Volvo E5 - FH")});
    // A default-constructed ValoresObd, used only for its parameter labels.
    ValoresObd rotulos;
    QStringList naoInformados;
    // Gathers, in table order, the parameters reported as not informed. They are compared with the
    // scenario's unavailable names mapped to labels in scenario order, so the order must agree
    // too.
    for (const QStringList &l : t)
        if (l.last() == tr_("naoinformadoveiculo"))
            naoInformados << l.first();
    QStringList esperados;
    for (const QString &nome : c.obdIndisponiveis)
        for (const auto &[tipo, unidade] : ValoresObd::unidadesObd())
            if (QLatin1String(nomeEnum(tipo)) == nome)
                esperados << rotulos.rotulo(tipo);
    EXPECT_EQ(naoInformados, esperados);
    // Header, vehicle, 40 parameters of the heavy vehicle's pages.
    EXPECT_EQ(t.size(), 2 + 40);
    for (const auto &[tipo, unidade] : ValoresObd::unidadesObd()) {
        const QStringList v = celulas(t, rotulos.rotulo(tipo));
        // Skips absent, not-informed, unitless and ON/OFF values. Every other value must end in a
        // space and its unit, for example "85 °C" for a unit of "°C".
        if (v.isEmpty() || v.first() == tr_("naoinformadoveiculo") || unidade.isEmpty() || unidade == "ON/OFF")
            continue;
        EXPECT_TRUE(v.first().endsWith(QLatin1Char(' ') + unidade)) << v.first().toStdString();
    }
}

} // namespace

// Each screen runs against both the good and the failing scenario; even the failing one must yield
// a report with no verdict. Test names come out as, for example, jumpy_reprovado.
INSTANTIATE_TEST_SUITE_P(Telas, SemVereditoSimulador,
                         ::testing::Values(Caso{"jumpy", "bom", linhasJumpy}, Caso{"jumpy", "reprovado", linhasJumpy},
                                           Caso{"temperatura", "bom", linhasTemperatura},
                                           Caso{"temperatura", "reprovado", linhasTemperatura},
                                           Caso{"obd", "bom", linhasObd}, Caso{"obd", "reprovado", linhasObd}),
                         [](const auto &info) { return std::string(info.param.tela) + "_" + info.param.cenario; });
