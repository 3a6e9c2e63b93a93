// What every test screen owes the technician, checked on the eight screens
// through one table: the opening sends the screen's command only over a
// link and starts reception (after the screen's delay); every chunk is
// logged as the screen says; leaving stops reception and a chunk that comes
// after is dropped; a lost link greys the readings until data comes again.
#include "screens_nox/amonia/tela_sensor_amonia.h"
#include "screens_nox/eficiencia/tela_eficiencia_catalitica.h"
#include "screens_nox/emitec/tela_emitec.h"
#include "screens_nox/jumpy/tela_jumpy.h"
#include "screens_nox/sonda/tela_teste_sonda.h"
#include "screens_nox/obd/tela_leitura_falhas.h"
#include "screens_nox/particulado/tela_particulado.h"
#include "screens_nox/temperatura/tela_sensor_temp.h"

#include "quadros.h"
#include "tela_aberta.h"

#include "link/texto_bytes.h"
#include "link/verificacao_msg.h"
#include "ui/veu_desatualizado.h"

#include <gtest/gtest.h>

namespace {

struct CasoTela {
    const char *nome;
    std::unique_ptr<TelaTesteBase> (*abrir)(TelaAberta &, bool conectado);
    const char *comando;     // the frame the opening sends over a link (hex); null: none
    bool comandoNoLog;       // that frame is logged as "mensagem enviada: [..]"
    bool coletaSemLink;      // opened without a link, reception starts all the same
    const char *linhaChunk;  // each chunk's log line (the bytes follow a ": "); null: none
    const char *linhaFechada; // a chunk after the screen closed; null: dropped silently
    QByteArray leitura;      // a chunk with some of the screen's readings
};
void PrintTo(const CasoTela &c, std::ostream *os) { *os << c.nome; }

class ContratoDasTelas : public TelaAberta, public ::testing::WithParamInterface<CasoTela> {
public:
    template <class Tela>
    static std::unique_ptr<TelaTesteBase> abrirTela(TelaAberta &f, bool conectado)
    {
        return static_cast<ContratoDasTelas &>(f).abrir<Tela>(conectado);
    }

protected:
    // Reception was asked for: the flag that stops it is cleared before the
    // screen opens, and only the start of reception sets it back.
    bool recepcaoPedida() const { return !link->pararLeitura(); }
    void esquecerRecepcao()
    {
        if (!link->pararLeitura())
            link->pararRecebimentoMSG();
    }
    // How many times the screen's receiver wrote one of its readings.
    static quint64 escritas(TelaTesteBase &t)
    {
        quint64 n = 0;
        for (const QString &chave : t.opcoes().leiturasRegistradas)
            n += t.receptor().leituras.escrita(chave);
        return n;
    }
    // The screen's reception start comes after its delay (up to 3 s).
    bool esperarRecepcao() { return esperarAte([&] { return recepcaoPedida(); }, 6000); }
};

QByteArray u16(int v)
{
    return QByteArray(1, char((v >> 8) & 0xFF)) + char(v & 0xFF);
}

} // namespace

TEST_P(ContratoDasTelas, OpeningOverALinkSendsItsCommandAndStartsReception)
{
    const CasoTela &c = GetParam();
    ASSERT_TRUE(equipamento.conectar());
    esquecerRecepcao();
    auto t = c.abrir(*this, true);
    const QList<QByteArray> esperado = c.comando ? QList<QByteArray>{hexBytes(c.comando)} : QList<QByteArray>{};
    EXPECT_EQ(escritasNovas(), esperado);
    const bool logado = std::any_of(log.linhas().begin(), log.linhas().end(),
                                    [](const QString &l) { return l.startsWith("mensagem enviada: "); });
    EXPECT_EQ(logado, c.comando && c.comandoNoLog);
    if (c.comando && c.comandoNoLog)
        EXPECT_TRUE(log.contem("mensagem enviada: " + textoBytes::listaDecimal(hexBytes(c.comando))));
    if (t->opcoes().atrasoColetaMs > 0)
        EXPECT_FALSE(recepcaoPedida()); // not before the screen's delay
    ASSERT_TRUE(esperarRecepcao());
    EXPECT_TRUE(link->timerAtivo());

    // Each chunk taken in: the screen's own log line, or none.
    const int linhas = int(log.linhas().size());
    t->_callbackdado(c.leitura);
    const QStringList novas = log.linhas().mid(linhas);
    if (!c.linhaChunk) {
        EXPECT_FALSE(novas.join('\n').contains(textoBytes::listaDecimal(c.leitura))) << novas.join(" | ").toStdString();
        return;
    }
    const QString linha = QString::fromLatin1(c.linhaChunk);
    EXPECT_TRUE(novas.contains(linha.endsWith(QStringLiteral(": ")) ? linha + textoBytes::listaDecimal(c.leitura) : linha))
        << novas.join(" | ").toStdString();
}

TEST_P(ContratoDasTelas, OpeningWithoutALinkSendsNothing)
{
    const CasoTela &c = GetParam();
    esquecerRecepcao();
    auto t = c.abrir(*this, false);
    EXPECT_TRUE(escritasNovas().isEmpty());
    EXPECT_FALSE(log.contem("mensagem enviada"));
    if (!c.coletaSemLink || t->opcoes().atrasoColetaMs > 0)
        EXPECT_FALSE(recepcaoPedida()); // not yet, or never
    if (c.coletaSemLink)
        EXPECT_TRUE(esperarRecepcao());
    EXPECT_TRUE(escritasNovas().isEmpty());
}

TEST_P(ContratoDasTelas, LeavingStopsReceptionAndDropsLateChunks)
{
    const CasoTela &c = GetParam();
    auto t = c.abrir(*this, true);
    ASSERT_TRUE(esperarAte([&] { return link->timerAtivo(); }, 6000));
    const quint64 antes = escritas(*t);
    t->_callbackdado(c.leitura);
    ASSERT_GT(escritas(*t), antes) << "the chunk brings some of the screen's readings";

    t->acaoSair();
    EXPECT_TRUE(link->pararLeitura());
    EXPECT_TRUE(esperarAte([&] { return !link->timerAtivo(); }));
    t->aoSerFechada();
    const quint64 fechada = escritas(*t);
    const int linhas = int(log.linhas().size());
    link->callbackDado(c.leitura); // still the screen's: the menu has not taken the link back
    EXPECT_FALSE(equipamento.sessao->menuRecebendo());
    EXPECT_EQ(escritas(*t), fechada);
    if (c.linhaFechada)
        EXPECT_TRUE(log.linhas().mid(linhas).contains(QString::fromLatin1(c.linhaFechada)));
    else
        EXPECT_FALSE(std::any_of(log.linhas().begin() + linhas, log.linhas().end(),
                                 [](const QString &l) { return l.startsWith("ta retornando"); }));
}

TEST_P(ContratoDasTelas, ALostLinkGreysTheReadingsUntilDataComesAgain)
{
    const CasoTela &c = GetParam();
    auto t = c.abrir(*this, true);
    auto *veu = t->conteudo()->findChild<VeuDesatualizado *>();
    ASSERT_NE(veu, nullptr);
    t->_callbackdado(c.leitura);
    QCoreApplication::processEvents();
    EXPECT_FALSE(t->dadosDesatualizados());

    link->tryToDisconect();
    ASSERT_TRUE(esperarAte([&] { return t->dadosDesatualizados(); }));
    EXPECT_TRUE(veu->isVisible());
    EXPECT_EQ(veu->geometry(), t->conteudo()->rect());

    ASSERT_TRUE(equipamento.conectar());
    QCoreApplication::processEvents();
    t->_callbackdado(c.leitura);
    EXPECT_FALSE(t->dadosDesatualizados());
    EXPECT_FALSE(veu->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Telas, ContratoDasTelas,
    ::testing::Values(
        CasoTela{"sonda", &ContratoDasTelas::abrirTela<TelaTesteSonda>, "5A A5 00 00 D0 F0 00 00 01 3F", false, true,
                 "tela sonda: ", "ta retornando no callback tela sonda",
                 quadroRecebido(0x000F, hexBytes("00 00 00 27 00 D1 0F 00"))},
        CasoTela{"eficiencia", &ContratoDasTelas::abrirTela<TelaEficienciaCatalitica>, nullptr, false, true,
                 "tela eficiencia: ", "ta retornando no callback tela eficiencia",
                 quadroRecebido(0x0002, u16(400) + u16(100) + char(50) + u16(2600) + u16(2600) + u16(850)
                                            + char(0xAA) + char(0xBB))},
        CasoTela{"amonia", &ContratoDasTelas::abrirTela<TelaSensorAmonia>, "5A A5 00 00 D0 F0 00 05 00 3B", true, true,
                 nullptr, nullptr, quadroRecebido(0x0004, hexBytes("00 0C 00 00 01"))},
        CasoTela{"particulado", &ContratoDasTelas::abrirTela<TelaParticulado>, "5A A5 00 00 D0 F0 00 05 02 39", true,
                 false, "tela particulado: ", "ta retornando no callback tela particulado",
                 quadroRecebido(0x0003, hexBytes("00 00 1E 01 2C 02"))},
        CasoTela{"emitec", &ContratoDasTelas::abrirTela<TelaEmitec>, nullptr, false, true, nullptr,
                 "ta retornando no callback tela emitec", quadroRecebido(0x0005, hexBytes("08"))},
        CasoTela{"jumpy", &ContratoDasTelas::abrirTela<TelaJumpy>, nullptr, false, true, "callback jumpy",
                 "ta retornando no callback tela jumpy",
                 quadroRecebido(0x0006, hexBytes("00 00 00 05 01 00 17 00 0C 00 01 00"))},
        CasoTela{"temperatura", &ContratoDasTelas::abrirTela<TelaSensorTemp>, "5A A5 00 00 D0 F0 00 05 01 3A", false,
                 true, nullptr, "ta retornando no callback tela temp",
                 quadroRecebido(0x0008, hexBytes("09 C4 30 39 23 28 0F A0"))},
        CasoTela{"obd", &ContratoDasTelas::abrirTela<TelaLeituraFalhas>, nullptr, false, true, nullptr,
                 "ta retornando no callback tela obd", quadroRecebido(0x0007, hexBytes("0B D4 00 5A AA 0C 01 F4"))}),
    [](const auto &info) { return std::string(info.param.nome); });
