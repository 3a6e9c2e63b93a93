// The OBD reading screen driven through its widgets over a link on a scripted
// port: the vehicle choice and its command, the list of parameters and its
// button, what a chunk's size changes, entries appearing once.
#include "screens_nox/obd/tela_leitura_falhas.h"

#include "ambiente_teste.h"
#include "contador_pinturas.h"
#include "dialogos.h"
#include "link_conectado.h"
#include "quadros.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "screens_nox/obd/container_de_falhas_eobd.h"
#include "screens_nox/obd/dica_rolagem.h"
#include "screens_nox/obd/entrada_obd.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray obd(const char *paginaHex)
{
    return quadroRecebido(0x0007, hexBytes(paginaHex));
}

const QByteArray pagina4 = obd("0B D4 00 5A AA 0C 01 F4"); // 90 °C, pump on, 12 L/h, 500 °C

class TelaObd : public ::testing::Test {
protected:
    void TearDown() override { fecharDialogos(); }

    // Opened, the selector and the alert closed without a choice.
    std::unique_ptr<TelaLeituraFalhas> abrir(bool fecharSeletor = true)
    {
        auto t = std::make_unique<TelaLeituraFalhas>(equipamento.sessaoCom([this] { ++acoesMenu; }));
        t->resize(1280, 720);
        t->show();
        EXPECT_TRUE(esperarAte([&] { return t->seletor() && t->alerta(); }));
        if (fecharSeletor) {
            t->alerta()->close();
            t->seletor()->acionarBotaoInferior();
            QCoreApplication::processEvents();
        }
        return t;
    }

    QStringList lista(TelaLeituraFalhas &t)
    {
        QStringList r;
        for (EntradaObd *e : t.lista()->entradas())
            r << e->rotulo() + "=" + e->valor();
        return r;
    }

    LinkConectado equipamento;
    std::shared_ptr<EstadoPortaFalsa> &porta = equipamento.porta;
    int acoesMenu = 0;
    ombrelux::CapturaLog log;
};

struct CasoVeiculo {
    const char *busca; // "" closes the selector without a choice
    const char *entrada;
    const char *quadro;
    const char *titulo;
    const char *linha;
};
class VeiculoObd : public TelaObd, public ::testing::WithParamInterface<CasoVeiculo> {};

} // namespace

TEST_P(VeiculoObd, ChoiceSetsTheTitleAndSendsTheCommand)
{
    const auto &c = GetParam();
    auto t = abrir(false);
    // The supply alert is over the selector.
    ASSERT_TRUE(t->alerta()->isVisible());
    EXPECT_TRUE(t->seletor()->isVisible());
    EXPECT_EQ(t->alerta()->findChild<QLabel *>("titulo")->text(), tr_("naousaralimentacao"));
    EXPECT_EQ(t->alerta()->findChild<QLabel *>("mensagem")->text(), QString());
    EXPECT_EQ(t->rotuloTitulo()->text(), "OBD Genérico");
    t->alerta()->close();

    const auto escritas = porta->escritas.size();
    SeletorDialog *d = t->seletor();
    if (*c.busca) {
        QTest::keyClicks(d->campoBusca(), c.busca);
        const int linha = int(d->entradas().indexOf(c.entrada));
        ASSERT_GE(linha, 0) << d->entradas().join('|').toStdString();
        d->tocarEntrada(linha);
    } else {
        d->acionarBotaoInferior();
    }
    ASSERT_EQ(porta->escritas.size(), escritas + 1);
    const QByteArray quadro = hexBytes(c.quadro);
    EXPECT_EQ(porta->escritas.last(), quadro);
    EXPECT_TRUE(log.contem(QString::fromLatin1(c.linha))) << log.linhas().join('\n').toStdString();
    EXPECT_EQ(t->rotuloTitulo()->text(), c.titulo);
}

INSTANTIATE_TEST_SUITE_P(Escolhas, VeiculoObd,
                         ::testing::Values(CasoVeiculo{"FH", "pesado - Volvo E5 - FH", "5A A5 00 00 D0 F0 00 0B 09 2C",
                                                       "Volvo E5 - FH",
                                                       "mensagem enviada: [90, 165, 0, 0, 208, 240, 0, 11, 9, 44]"},
                                           CasoVeiculo{"", "", "5A A5 00 00 D0 F0 00 00 00 40", "OBD Genérico",
                                                       "mensagem enviada: [90, 165, 0, 0, 208, 240, 0, 0, 0, 64]"}));

TEST_F(TelaObd, WithoutLinkNothingIsSentButTheTitleChanges)
{
    equipamento.link->tryToDisconect();
    ASSERT_TRUE(esperarAte([&] { return !equipamento.link->isConected(); }));
    auto t = abrir(false);
    const auto escritas = porta->escritas.size();
    t->_veiculoEscolhido(QStringLiteral("Jeep"));
    EXPECT_EQ(porta->escritas.size(), escritas);
    EXPECT_EQ(t->rotuloTitulo()->text(), "Jeep");

    // The list button does nothing without the link.
    t->botaoLista()->click();
    EXPECT_FALSE(t->listaVisivel());
    EXPECT_TRUE(t->lista()->isHidden());
    EXPECT_EQ(t->botaoLista()->text(), tr_("listarparametros"));
}

TEST_F(TelaObd, ListButtonShowsAndHidesWithoutClearing)
{
    auto t = abrir();
    t->_callbackdado(pagina4);
    EXPECT_EQ(t->botaoLista()->text(), tr_("listarparametros"));
    t->botaoLista()->click();
    EXPECT_TRUE(t->listaVisivel());
    EXPECT_FALSE(t->lista()->isHidden());
    EXPECT_EQ(t->botaoLista()->text(), tr_("limparparametros"));
    EXPECT_EQ(lista(*t), (QStringList{tr_("temparadm") + "=90 °C", tr_("bombaobd") + "=ON ",
                                      tr_("consarla") + "=12 L/h", tr_("tempcatal") + "=500 °C"}));
    t->botaoLista()->click();
    EXPECT_TRUE(t->lista()->isHidden());
    EXPECT_EQ(t->valores().valoresObd().size(), 4);
    t->botaoLista()->click();
    EXPECT_EQ(lista(*t).size(), 4);

    // Shown but disconnected: the button offers to list again.
    equipamento.link->tryToDisconect();
    ASSERT_TRUE(esperarAte([&] { return t->botaoLista()->text() == tr_("listarparametros"); }));
    EXPECT_TRUE(t->listaVisivel());
}

TEST_F(TelaObd, NotAvailableByTheFieldsOwnWidth)
{
    auto t = abrir();
    t->botaoLista()->click();
    t->_callbackdado(obd("0B D0 01 2C 03 20 27 10")); // 30.0, 80.0, 1000.0
    t->_callbackdado(pagina4);
    // 255 in the catalyst's two bytes is a temperature; in the consumption's one byte, none.
    t->_callbackdado(obd("0B D4 00 5A 00 FF 00 FF"));
    // The engine temperature not available, then back: at the end.
    t->_callbackdado(obd("0B D0 01 2C FF FF 27 10"));
    EXPECT_EQ(lista(*t), (QStringList{tr_("tempar") + "=30.0 °C", tr_("pressturbo") + "=1000.0 bar",
                                      tr_("temparadm") + "=90 °C", tr_("bombaobd") + "=OFF ",
                                      tr_("tempcatal") + "=255 °C"}));
    t->_callbackdado(obd("0B D0 01 2C 03 2A 27 10"));
    EXPECT_EQ(lista(*t).last(), tr_("tempagua") + "=81.0 °C");
}

TEST_F(TelaObd, LongChunkDecodedButShownOnlyWithTheNextShortOne)
{
    auto t = abrir();
    t->botaoLista()->click();
    QByteArray longo = pagina4;
    longo.append(QByteArray(100 - longo.size(), '\0'));
    t->_callbackdado(longo);
    EXPECT_TRUE(lista(*t).isEmpty());
    EXPECT_TRUE(t->receptor().leituras.contains("obd"));
    t->_callbackdado(QByteArray(2, '\0'));
    EXPECT_EQ(lista(*t).size(), 4);
}

TEST_F(TelaObd, EntriesAppearOnceARedrawNeverStartsThemOver)
{
    auto t = abrir();
    t->botaoLista()->click();
    t->_callbackdado(pagina4);
    const QList<EntradaObd *> antes = t->lista()->entradas();
    ASSERT_EQ(antes.size(), 4);
    EXPECT_TRUE(antes.first()->animando());
    ASSERT_TRUE(esperarAte([&] { return !antes.last()->animando(); }, 3000));

    t->_callbackdado(obd("0B D4 00 5B AA 0C 01 F4"));
    EXPECT_EQ(t->lista()->entradas(), antes);
    EXPECT_EQ(antes.first()->valor(), "91 °C");
    for (EntradaObd *e : antes)
        EXPECT_FALSE(e->animando());
    t->_callbackdado(obd("0B D0 01 2C 03 20 27 10"));
    ASSERT_EQ(t->lista()->entradas().size(), 7);
    EXPECT_TRUE(t->lista()->entradas().last()->animando());
    EXPECT_FALSE(t->lista()->entradas().first()->animando());
}

TEST_F(TelaObd, ScrollHintWhileMoreThan100PixelsRemainBelow)
{
    auto t = abrir();
    t->botaoLista()->click();
    for (const char *p : {"0B D0 01 2C 03 20 27 10", "0B D1 2D 46 00 18", "0B D2 01 36 01 27", "0B D3 00 5A 07 08",
                          "0B D4 00 5A AA 0C 01 F4", "0B D5 55 1E 05 AA 00 1B 00 01", "0B D6 00 1A 00 02 00 01",
                          "0B D7 00 5F 00 16 00 04", "0B D8 03 34 00 8C 53"})
        t->_callbackdado(obd(p));
    QScrollBar *barra = t->lista()->area()->verticalScrollBar();
    ASSERT_TRUE(esperarAte([&] { return barra->maximum() > 200; }));
    ASSERT_TRUE(esperarAte([&] { return t->lista()->dica()->visivelAlvo(); }));
    const int antes = barra->value();
    t->lista()->dica()->click();
    ASSERT_TRUE(esperarAte([&] { return barra->value() == antes + 100; }, 2000));
    barra->setValue(barra->maximum() - 99);
    EXPECT_FALSE(t->lista()->dica()->visivelAlvo());
    barra->setValue(barra->maximum() - 100);
    EXPECT_TRUE(t->lista()->dica()->visivelAlvo());
}

// The hint's arrow bounces three pixels each way: it moves one pixel at a
// time, twelve times a bounce, and nothing happens between two moves, so it
// is repainted when it moves and never in between.
TEST(DicaRolagem, TheArrowMovesAPixelAtATimeTwelveTimesABounce)
{
    qint64 t = 0;
    int d = DicaRolagem::deslocamento(0);
    EXPECT_EQ(d, 0);
    int mudancas = 0, menor = 0, maior = 0;
    for (;;) {
        const qint64 proxima = DicaRolagem::proximaMudanca(t);
        ASSERT_GT(proxima, t);
        if (proxima >= DicaRolagem::periodoPuloMs)
            break;
        for (qint64 u = t + 1; u < proxima; ++u)
            ASSERT_EQ(DicaRolagem::deslocamento(u), d) << u << " ms";
        const int nova = DicaRolagem::deslocamento(proxima);
        EXPECT_EQ(std::abs(nova - d), 1) << proxima << " ms";
        d = nova;
        t = proxima;
        ++mudancas;
        menor = std::min(menor, d);
        maior = std::max(maior, d);
    }
    EXPECT_EQ(mudancas, 12);
    EXPECT_EQ(menor, -DicaRolagem::amplitudePulo);
    EXPECT_EQ(maior, DicaRolagem::amplitudePulo);
    // The next bounce starts over from the same place.
    EXPECT_EQ(DicaRolagem::deslocamento(DicaRolagem::periodoPuloMs), 0);
}

// An entry repainted in small parts (as under the hint's arrow: across its
// outline, at a corner, over its texts) shows what it shows drawn whole.
TEST(EntradaObd, RepaintedInPartsShowsWhatItShowsWhole)
{
    QWidget janela;
    janela.setStyleSheet(QStringLiteral("background: white;"));
    janela.resize(600, 60);
    auto *e = new EntradaObd(QStringLiteral("Temperatura do ar de admissão"), QStringLiteral("30.0 °C"), &janela);
    e->setGeometry(5, 5, 590, 50);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    ContadorPinturas::processar();
    e->definirValor(QStringLiteral("31.5 °C"));
    ContadorPinturas::processar();
    for (const QRect &r : {QRect(280, 0, 26, 26), QRect(280, 30, 26, 20), QRect(0, 0, 8, 8), QRect(580, 40, 10, 10),
                           QRect(20, 10, 30, 30), QRect(395, 15, 40, 20)}) {
        e->update(r);
        ContadorPinturas::processar();
    }
    EXPECT_EQ(ContadorPinturas::naTela(e), e->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// Shown over a long list, the hint repaints only the arrow's strip when the
// arrow moves; hidden with its list, it stops; shown again, it goes on.
TEST_F(TelaObd, TheHintRepaintsItsArrowOnlyAndStopsWhenHidden)
{
    auto t = abrir();
    t->botaoLista()->click();
    for (const char *p : {"0B D0 01 2C 03 20 27 10", "0B D1 2D 46 00 18", "0B D2 01 36 01 27", "0B D3 00 5A 07 08",
                          "0B D4 00 5A AA 0C 01 F4", "0B D5 55 1E 05 AA 00 1B 00 01", "0B D6 00 1A 00 02 00 01"})
        t->_callbackdado(obd(p));
    DicaRolagem *dica = t->lista()->dica();
    ASSERT_TRUE(esperarAte([&] { return dica->visivelAlvo() && dica->pulando(); }));
    // Faded in, and the entries under it done appearing.
    QTest::qWait(DicaRolagem::fadeMs + 100);
    ASSERT_TRUE(esperarAte([&] {
        const QList<EntradaObd *> e = t->lista()->entradas();
        return std::none_of(e.begin(), e.end(), [](EntradaObd *x) { return x->animando(); });
    }));
    ContadorPinturas::processar();
    ContadorPinturas contador;
    const int antes = dica->deslocamentoAtual();
    ASSERT_TRUE(esperarAte([&] { return dica->deslocamentoAtual() != antes; }, 2000));
    ContadorPinturas::processar();
    ASSERT_GE(contador.pinturas(dica), 1);
    EXPECT_LE(contador.area(dica), qint64(contador.pinturas(dica)) * dica->width() * dica->height() / 2);

    t->botaoLista()->click(); // the list hidden
    ASSERT_FALSE(t->lista()->isVisible());
    EXPECT_FALSE(dica->pulando());
    t->botaoLista()->click();
    EXPECT_TRUE(esperarAte([&] { return dica->pulando(); }));
}

// Leaving also stops reception and drops late chunks: the screens' table
// (test_contrato_telas).
TEST_F(TelaObd, LeavingKeepsTheValues)
{
    auto t = abrir();
    t->_callbackdado(pagina4);
    t->acaoSair();
    EXPECT_EQ(t->valores().valoresObd().size(), 4);
}
