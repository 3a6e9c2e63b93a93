// A link that drops while the technician types a report comes back by
// itself: over the real link to the simulated equipment's "queda" scenario
// (silent for 10 s), with the ammonia screen's report form open.
#include "ambiente_teste.h"
#include "casa_temporaria.h"
#include "dialogos.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"
#include "reports/form_relatorio.h"
#include "screens_nox/amonia/tela_sensor_amonia.h"
#include "screens_nox/framework/painel_veredito.h"
#include "simulador/cenario_equipamento.h"
#include "fabrica_um_equipamento.h"
#include "ui/faixa_aviso.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(ReconexaoSimulador, ADroppedLinkComesBackWithinThreeSecondsOfTheEquipmentAndTheFormKeepsItsText)
{
    CasaTemporaria casa;
    ASSERT_TRUE(casa.home.isValid());
    QDir().mkpath(casa.caminho() + "/TalvoranRel/RelatoriosNOx");
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    ombrelux::CapturaLog log;

    CenarioEquipamento c = *cenarioPorNome(QStringLiteral("queda"));
    c.queda = {.aposMs = 3000, .duracaoMs = 10000}; // silent for the table's 10 s, sooner
    SessaoLink sessao(std::make_shared<FabricaUmEquipamento>(c));
    ADSerialCom &link = sessao.link();
    QElapsedTimer relogio;
    relogio.start();
    sessao.conectaDesconecta();
    ASSERT_TRUE(esperarAte([&] { return link.isConected(); }, 5000));
    // The equipment answered the probe now; it falls silent aposMs later and
    // answers again duracaoMs after that.
    const qint64 respondeDeNovoEm = relogio.elapsed() + c.queda.aposMs + c.queda.duracaoMs;

    TelaSensorAmonia tela(sessao);
    tela.resize(1280, 720);
    tela.show();
    tela.iniciar();
    ASSERT_TRUE(esperarAte([&] { return tela.dados().nh3Series.size() >= 5; }, 5000));
    tela.painelVeredito()->botao()->click();
    ASSERT_TRUE(esperarAte([&] { return tela.dados().nh3Series.size() >= 8; }, 3000));
    tela.painelVeredito()->botao()->click();
    FormRelatorio *form = tela.formRelatorio();
    ASSERT_TRUE(form);
    form->campo("nomeCliente")->setText(QStringLiteral("Transportes 3 Irmãos Ltda"));
    form->campo("ordemServico")->setText(QStringLiteral("OS-2026/0457"));

    ASSERT_TRUE(esperarAte([&] { return !link.isConected(); }, 8000));
    ASSERT_TRUE(esperarAte([&] { return !tela.faixaLink()->isHidden(); }));
    EXPECT_EQ(tela.faixaLink()->text(), tr_("linkperdidoreconectando"));

    ASSERT_TRUE(esperarAte([&] { return link.isConected(); }, 16000));
    const qint64 reconectado = relogio.elapsed() - respondeDeNovoEm;
    // The screen sends its command again; the first NH3 sample after it.
    const auto amostras = tela.dados().nh3Series.size();
    ASSERT_TRUE(esperarAte([&] { return tela.dados().nh3Series.size() > amostras; }, 5000));
    EXPECT_FALSE(tela.dadosDesatualizados());
    const qint64 primeiraLeitura = relogio.elapsed() - respondeDeNovoEm;
    std::printf("[ reconexao ] equipamento respondeu -> conectado em %lld ms, primeira leitura em %lld ms\n",
                static_cast<long long>(reconectado), static_cast<long long>(primeiraLeitura));
    EXPECT_LE(reconectado, 3000);
    EXPECT_TRUE(esperarAte([&] { return tela.faixaLink()->isHidden(); }));

    // Nothing modal came over the form, and what was typed is there.
    for (QDialog *d : dialogosAbertos())
        EXPECT_TRUE(d == form || form->isAncestorOf(d)) << d->objectName().toStdString();
    ASSERT_EQ(tela.formRelatorio(), form);
    EXPECT_EQ(form->campo("nomeCliente")->text(), QStringLiteral("Transportes 3 Irmãos Ltda"));
    EXPECT_EQ(form->campo("ordemServico")->text(), QStringLiteral("OS-2026/0457"));

    form->close();
    tela.acaoSair();
    tela.aoSerFechada();
    fecharDialogos();
}

} // namespace
