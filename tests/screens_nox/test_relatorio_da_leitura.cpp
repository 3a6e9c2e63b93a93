// A finished reading ends with its saved report, checked on the four screens
// that report a reading through one table: a report form closed without a
// report (its cross, Escape) leaves the screen at its verdict with its chart
// and the same button opens the form again; a saved report sends the screen
// back to idle. Neither stops the particulate screen's reception.
#include "screens_nox/amonia/tela_sensor_amonia.h"
#include "screens_nox/eficiencia/tela_eficiencia_catalitica.h"
#include "screens_nox/particulado/tela_particulado.h"
#include "screens_nox/sonda/tela_teste_sonda.h"

#include "casa_temporaria.h"
#include "formulario_relatorio.h"
#include "quadros.h"
#include "tela_aberta.h"

#include "comum/all_texts.h"
#include "reports/form_relatorio.h"
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/veiculos/seletor_veiculo.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray u16(int v)
{
    return QByteArray(1, char((v >> 8) & 0xFF)) + char(v & 0xFF);
}

class RelatorioDaLeitura;

struct CasoTela {
    const char *nome;
    std::unique_ptr<TelaTesteBase> (*abrir)(RelatorioDaLeitura &);
    QByteArray leitura; // a chunk whose values pass
    int ticks;          // countdown ticks from the start to the verdict
};

enum class Fim { cruz, escape, salvo };

struct Caso {
    CasoTela tela;
    Fim fim;
};
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.tela.nome << (c.fim == Fim::cruz ? " cruz" : c.fim == Fim::escape ? " escape" : " salvo");
}

class RelatorioDaLeitura : public TelaAberta, public ::testing::WithParamInterface<Caso> {
public:
    template <class Tela>
    static std::unique_ptr<TelaTesteBase> abrirTela(RelatorioDaLeitura &f)
    {
        return f.abrir<Tela>(true);
    }
    // The efficiency screen asks for the vehicle first: closed without a choice.
    static std::unique_ptr<TelaTesteBase> abrirEficiencia(RelatorioDaLeitura &f)
    {
        auto t = f.abrir<TelaEficienciaCatalitica>(true);
        EXPECT_TRUE(esperarAte([&] { return t->seletor() && t->seletor()->isVisible(); }));
        t->seletor()->acionarBotaoInferior();
        EXPECT_TRUE(esperarAte([&] { return t->vehicleChosen(); }));
        return t;
    }

protected:
    void SetUp() override
    {
        TelaAberta::SetUp();
        AllTexts::setLanguage(QStringLiteral("ptbr"));
        QDir().mkpath(casa.caminho() + "/TalvoranRel/RelatoriosNOx");
    }
    void TearDown() override
    {
        TelaAberta::TearDown();
        AllTexts::descarregar();
    }

    static QList<QList<double>> grafico(TelaTesteBase &t) { return t.findChild<BLineChart *>()->dados().series(); }
    bool recebendo() const { return link->timerAtivo() && !link->pararLeitura(); }

    CasaTemporaria casa;
};

} // namespace

TEST_P(RelatorioDaLeitura, AReadingEndsOnlyWithItsSavedReport)
{
    const Caso &c = GetParam();
    auto t = c.tela.abrir(*this);
    auto *painel = t->findChild<PainelVeredito *>();
    ASSERT_NE(painel, nullptr);
    for (int i = 0; i < 3; ++i)
        t->_callbackdado(c.tela.leitura);
    painel->botao()->click();
    for (int i = 0; i < c.tela.ticks; ++i)
        t->timer()->tickParaTestes();
    t->_callbackdado(c.tela.leitura);
    ASSERT_EQ(painel->textoFaixa()->text(), tr_("aprovado"));
    ASSERT_EQ(painel->botao()->text(), tr_("gerarrelatorio"));
    const QList<QList<double>> noGrafico = grafico(*t);
    ASSERT_GE(noGrafico.first().size(), 4);

    QSignalSpy abertos(t.get(), &TelaTesteBase::relatorioAberto);
    painel->botao()->click();
    ASSERT_EQ(abertos.count(), 1);
    QPointer<FormRelatorio> form = t->formRelatorio();
    ASSERT_TRUE(form);
    // While the form is open the screen behind it is still at its verdict.
    EXPECT_EQ(painel->textoFaixa()->text(), tr_("aprovado"));
    EXPECT_EQ(grafico(*t), noGrafico);

    if (c.fim == Fim::salvo) {
        form->setEscritor(escritorSemPdf());
        ASSERT_TRUE(escreverRelatorioPeloFormulario(form).ok());
        // Back to idle once the report is on disk, the form still showing its message.
        EXPECT_EQ(painel->textoFaixa()->text(), tr_("semleitura"));
        EXPECT_EQ(painel->faixa()->cor(), QColor::fromRgba(0xFFA09D96));
        EXPECT_EQ(painel->botao()->text(), tr_("iniciar"));
        for (const auto &serie : grafico(*t))
            EXPECT_LE(serie.size(), 1) << "the chart starts again";
        form->close();
    } else if (c.fim == Fim::cruz) {
        form->botaoFechar()->click();
    } else {
        QTest::keyClick(form, Qt::Key_Escape);
    }
    ASSERT_TRUE(esperarAte([&] { return form.isNull(); }));
    EXPECT_TRUE(recebendo()) << "the form never stops reception";

    if (c.fim == Fim::salvo) {
        EXPECT_EQ(painel->textoFaixa()->text(), tr_("semleitura"));
        painel->botao()->click(); // a new reading, not a second report
        EXPECT_EQ(abertos.count(), 1);
        return;
    }
    // Closed without a report: the verdict and its chart, as they were.
    EXPECT_EQ(painel->textoFaixa()->text(), tr_("aprovado"));
    EXPECT_EQ(painel->faixa()->cor(), QColor::fromRgba(0xFF188E00));
    EXPECT_EQ(painel->botao()->text(), tr_("gerarrelatorio"));
    // (the chart goes on with whatever the link delivered meanwhile)
    for (int i = 0; i < noGrafico.size(); ++i)
        EXPECT_GE(grafico(*t)[i].size(), noGrafico[i].size()) << i;
    EXPECT_EQ(grafico(*t).first().last(), noGrafico.first().last());
    t->_callbackdado(c.tela.leitura);
    EXPECT_EQ(painel->textoFaixa()->text(), tr_("aprovado"));
    // ...and the same button opens the form again, with no new reading.
    painel->botao()->click();
    EXPECT_EQ(abertos.count(), 2);
    EXPECT_TRUE(t->formRelatorio());
}

namespace {

const CasoTela telas[] = {
    {"sonda", &RelatorioDaLeitura::abrirTela<TelaTesteSonda>,
     quadroRecebido(0x000F, hexBytes("00 00 00 27 00 D1 0F 00")), TelaTesteSonda::duracaoLeitura},
    {"eficiencia", &RelatorioDaLeitura::abrirEficiencia,
     quadroRecebido(0x0002,
                    u16(400) + u16(100) + char(50) + u16(2600) + u16(2600) + u16(850) + char(0xAA) + char(0xBB)),
     0},
    {"amonia", &RelatorioDaLeitura::abrirTela<TelaSensorAmonia>, quadroRecebido(0x0004, hexBytes("00 00 00 00 03")), 0},
    // PM 0, 55 % PWM, 520 degrees, in the reading phase.
    {"particulado", &RelatorioDaLeitura::abrirTela<TelaParticulado>,
     quadroRecebido(0x0003, hexBytes("00 00 37 02 08 08")), 0},
};

std::vector<Caso> casos()
{
    std::vector<Caso> r;
    for (const CasoTela &t : telas)
        for (Fim f : {Fim::cruz, Fim::escape, Fim::salvo})
            r.push_back({t, f});
    return r;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Telas, RelatorioDaLeitura, ::testing::ValuesIn(casos()), [](const auto &info) {
    const Caso &c = info.param;
    return std::string(c.tela.nome) + (c.fim == Fim::cruz ? "_cruz" : c.fim == Fim::escape ? "_escape" : "_salvo");
});
