// The panels that show a reading changing ten or twenty times a second: a
// new value repaints the value and lays nothing out, on each of them.
#include "contador_pinturas.h"

#include "screens_nox/eficiencia/catalisador_rive_widget.h"
#include "screens_nox/eficiencia/container_diagrama.h"
#include "screens_nox/eficiencia/paineis_leitura_eficiencia.h"
#include "screens_nox/framework/container_linhas_leitura.h"
#include "screens_nox/framework/linha_contagem.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/jumpy/paineis_jumpy.h"
#include "screens_nox/sonda/container_de_leitura.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A panel, the label its value shows in, and how a new value reaches it.
struct Painel {
    // Built by montar with no parent. Adding it to the test's layout reparents it into the window,
    // which then owns and deletes it.
    QWidget *widget;
    QLabel *valor;
    // Sets the value through the panel's own setter rather than writing the label directly, so the
    // check covers whatever that setter lays out.
    std::function<void(const QString &)> definir;
};

struct CasoPainel {
    const char *nome;
    // Builds a fresh panel on each call. Since it is a plain function pointer, only lambdas
    // without captures fit here.
    Painel (*montar)();
    QStringList valores; // the first sets the width, the others are no wider
};
// Lets gtest print a parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const CasoPainel &c, std::ostream *os) { *os << c.nome; }

// Builds diagram inputs from one efficiency so that each step changes the shown value along with
// the fields tied to it. For example, 82.00 gives noxAntes 482 and tempAntes 283.2, and every
// presence and ok flag is set on each pass.
EntradasDiagrama diagrama(double eficiencia)
{
    EntradasDiagrama e;
    e.noxAntes = 400 + eficiencia;
    e.noxDepois = 100;
    e.tempAntes = 275.0 + eficiencia / 10;
    e.tempDepois = 262.0;
    e.tempAntesPresente = e.tempDepoisPresente = true;
    e.carga = 55;
    e.cargaPresente = e.cargaOk = true;
    e.eficiencia = eficiencia;
    e.eficienciaOk = true;
    e.injetor1Presente = e.injetor1Ligado = true;
    return e;
}

// In each list, consecutive values differ, because the test requires every definir call after the
// first to change the label's text.
const CasoPainel casos[] = {
    {"linhas_de_leitura",
     [] {
         auto *p = new ContainerLinhasLeitura({{QStringLiteral("NH3 lido:"), QStringLiteral("ppm")}});
         return Painel{p, p->valor(0), [p](const QString &v) { p->definir(0, v); }};
     },
     {"12.5", "13.7", "9.9", "-"}},
    {"nox_da_eficiencia",
     [] {
         auto *p = new ContainerDeLeituraNOx;
         return Painel{p, p->linha(0).valor,
                       [p](const QString &v) { p->definirLinha(0, QStringLiteral("NOx antes:"), v, Qt::black); }};
     },
     {"900", "895", "901", "-"}},
    {"nox_da_sonda",
     [] {
         auto *p = new ContainerDeLeitura;
         return Painel{p, p->valorNOx(), [p](const QString &v) {
                           // The O2 text and both colours stay fixed, so only the NOx label's text
                           // changes from step to step.
                           p->definir(v, Qt::darkGreen, QStringLiteral("20.9"), Qt::darkGreen);
                       }};
     },
     {"185", "12", "40", "9"}},
    {"valores_jumpy",
     [] {
         auto *p = new PainelValoresJumpy(QStringLiteral("ContainerDePressao"), {QStringLiteral("pressao")});
         return Painel{p, p->valor(0), [p](const QString &v) { p->definir(0, v); }};
     },
     {"3.5 bar", "3.4 bar", "3.6 bar"}},
    {"contagem_do_veredito",
     [] {
         auto *p = new PainelVeredito;
         return Painel{p, p->tempo(), [p](const QString &v) {
                           p->definir(QStringLiteral("Aguarde"), Qt::gray, v, QStringLiteral("Iniciar"));
                       }};
     },
     {"01:30", "01:29", "01:28", "00:59"}},
    {"linha_de_contagem",
     [] {
         auto *p = new LinhaContagem(90);
         return Painel{p, p->tempo(), [p](const QString &v) { p->definir(QStringLiteral("Em leitura"), v, 3); }};
     },
     {"01:30", "01:29", "01:28"}},
    {"rotulos_do_diagrama",
     [] {
         auto *p = new ContainerDiagrama;
         return Painel{p, p->rotuloEficiencia().valor,
                       [p](const QString &v) { p->definir(diagrama(v.toDouble())); }};
     },
     {"82.00", "81.50", "82.25", "79.75"}},
};

class ValorSemRelayout : public ::testing::TestWithParam<CasoPainel> {};

} // namespace

TEST_P(ValorSemRelayout, ANewValueRepaintsItAndLaysNothingOut)
{
    const CasoPainel &c = GetParam();
    QWidget janela;
    janela.resize(800, 500);
    auto *coluna = new QVBoxLayout(&janela);
    const Painel p = c.montar();
    coluna->addWidget(p.widget, 1);
    janela.show();
    // Waits for the window to be exposed so the first layout and paint are done before any value
    // is set.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    p.definir(c.valores.first());
    ContadorPinturas::processar();
    // This geometry, taken once the first value has settled, is the reference that every later
    // value must keep.
    const QRect lugar = p.valor->geometry();
    // Created only after the first value has been processed, so what it counts belongs to the
    // later values.
    ContadorPinturas contador;
    for (const QString &v : c.valores.mid(1)) {
        const QString antes = p.valor->text();
        p.definir(v);
        ContadorPinturas::processar();
        // A repeated value would make the repaint check say nothing, so each step must change the
        // text.
        EXPECT_NE(p.valor->text(), antes) << v.toStdString();
        EXPECT_EQ(p.valor->geometry(), lugar) << v.toStdString();
    }
    EXPECT_EQ(contador.pedidosLayout(), 0);
    // Four values leave three after the first, which need at least three paints of the label.
    EXPECT_GE(contador.pinturas(p.valor), int(c.valores.size()) - 1);
}

// The name generator gives each instance its case name, such as
// Paineis/ValorSemRelayout.ANewValueRepaintsItAndLaysNothingOut/nox_da_sonda.
INSTANTIATE_TEST_SUITE_P(Paineis, ValorSemRelayout, ::testing::ValuesIn(casos),
                         [](const auto &info) { return std::string(info.param.nome); });
