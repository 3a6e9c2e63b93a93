/*
 * Runs the Emitec dosing test on top of TelaTesteBase. `_montar` builds the panels, the three
 * action buttons and the countdown line. Each chunk of readings reaches `_typeData`, which may
 * start the 480-second period, and `redesenhar` pushes `m_dados` and the test flags into the
 * widgets. The countdown's last tick asks for the dosed quantity through DialogoInjetado, whose
 * callback stores it and calls `funcaoBTGerarRelatorio`. `m_dosagemEmCurso`, `m_aguardaNovoInicio`
 * and `m_pararAoReconectar` carry a run across a lost link.
 */
#include "screens_nox/emitec/tela_emitec.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "link/ad_serial_com.h"
#include "link/verificacao_msg.h"
#include "screens_nox/emitec/dialogo_injetado.h"
#include "screens_nox/emitec/paineis_emitec.h"
#include "screens_nox/framework/botao_acao.h"
#include "screens_nox/framework/linha_contagem.h"
#include "ui/atualizacao_barata.h"
#include "ui/balao_dica.h"
#include "ui/barra_progresso_animada.h"
#include "ui/foco_teclado.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Milliseconds handed to LinhaContagem for the bar's animation.
constexpr int animacaoBarraMs = 500;

// Horizontal padding in pixels for every action button, passed to `corBotaoAcao`.
constexpr int recuoBotao = 14;

// The unit's readings, as the Emitec decoder names them.
const QStringList &chavesEmitec()
{
    // Built once; `aoInterromperLeitura` also uses this list to drop these keys from the receiver.
    static const QStringList chaves = {
        QStringLiteral("sistemadeslEmitec"), QStringLiteral("retornoarlaEmitec"),
        QStringLiteral("prontoinjetarEmitec"), QStringLiteral("empreparacaoEmitec"),
        QStringLiteral("valvulaEmitec"), QStringLiteral("pressaoEmitec"),
        QStringLiteral("injetandoEmitec"), QStringLiteral("dosagemEmitec")};
    return chaves;
}
} // namespace

OpcoesTelaTeste TelaEmitec::opcoesEmitec()
{
    OpcoesTelaTeste o;
    o.tela = Tela::emitec;
    o.leiturasRegistradas = chavesEmitec();
    o.chaveTitulo = QStringLiteral("tituloemitec");
    o.linhaNaoMostrada = QStringLiteral("ta retornando no callback tela emitec");
    o.atrasoColetaMs = atrasoColetaMs;
    return o;
}

TelaEmitec::TelaEmitec(SessaoLink &sessao, QWidget *parent)
    : TelaTesteBase(sessao, opcoesEmitec(), parent)
{
    _montar();
    // The timer must exist before the first `atualizar`, because `redesenhar` reads `restante()`
    // and `decorrido()`.
    criarTimer(duracaoDosagem);
    atualizar();
}

TelaEmitec::~TelaEmitec() = default;

void TelaEmitec::aoIniciar()
{
    // Nothing is sent at opening: the technician starts a test.
    _iniciarColetaDados();
}

// --- layout -----------------------------------------------------------------

void TelaEmitec::_montar()
{
    QWidget *area = conteudo();
    pintarConteudo(QStringLiteral("conteudoEmitec"), QColor::fromRgba(globlalParametros::corGeral()));

    auto *principal = new QVBoxLayout(area);
    principal->setContentsMargins(10, 10, 10, 8);
    principal->setSpacing(10);

    auto *topo = new QHBoxLayout;
    topo->setSpacing(10);
    auto *esquerda = new QVBoxLayout;
    esquerda->setSpacing(10);
    m_dosagem = new ContainerTesteDosagem;
    esquerda->addWidget(m_dosagem, 1);

    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(10);
    // Each button gets equal stretch; left to right they are report, dosage, valve.
    auto novoBotao = [&](const QString &nome) {
        auto *b = novoBotaoAcao(nome);
        botoes->addWidget(b, 1);
        return b;
    };
    m_relatorio = novoBotao(QStringLiteral("relatorioEmitec"));
    m_botaoDosagem = novoBotao(QStringLiteral("dosagemEmitec"));
    m_botaoValvula = novoBotao(QStringLiteral("valvulaEmitec"));
    esquerda->addLayout(botoes);
    // Stretch 3 against the valve panel's 2 gives the left column three fifths of the width.
    topo->addLayout(esquerda, 3);

    m_valvula = new ContainerTesteValvulaDeAr;
    topo->addWidget(m_valvula, 2);
    principal->addLayout(topo, 1);

    m_contagem = new LinhaContagem(duracaoDosagem, animacaoBarraMs);
    m_contagem->barra()->definirCores(QColor::fromRgba(0xFF148245), QColor::fromRgba(0xFF0E5C31),
                                      QColor::fromRgba(0x47121212));
    principal->addWidget(m_contagem);

    // Anchored to the report button; `_mostrarDica` uses it whenever the quantity dialog is not
    // visible.
    m_dica = new BalaoDica(m_relatorio, this);

    connect(m_relatorio, &QPushButton::clicked, this, [this] { relatorioDialog(); });
    connect(m_botaoDosagem, &QPushButton::clicked, this, [this] { botaoDosagem(); });
    connect(m_botaoValvula, &QPushButton::clicked, this, [this] { botaoValvula(); });
}

void TelaEmitec::aoMudarTamanho(const QSize &janela)
{
    const int h = janela.height();
    // For example, a height of 700 gives a title of 19 and rows of 16, and a height of 400 gives
    // 14 and 12.
    const int fonteTitulo = h > 750 ? 22 : h > 605 ? 19 : h > 450 ? 16 : 14;
    const int fonte = h > 750 ? 18 : h > 605 ? 16 : h > 450 ? 14 : 12;
    m_dosagem->aplicarTamanhos(fonteTitulo, fonte);
    m_valvula->aplicarTamanhos(fonteTitulo, fonte);
    m_contagem->aplicarTamanhos(h > 605 ? 14 : 11);
    // The casts give the initializer list a single element type.
    for (QPushButton *b : {static_cast<QPushButton *>(m_relatorio), static_cast<QPushButton *>(m_botaoDosagem),
                           static_cast<QPushButton *>(m_botaoValvula)})
        b->setMinimumHeight(h > 605 ? 42 : 32);
    // Window width less 140, never under 100: 800 gives 660, and 200 gives 100.
    m_contagem->barra()->setFixedWidth(std::max(100, janela.width() - 140));
    atualizar();
}

// --- providers --------------------------------------------------------------

QColor TelaEmitec::corStatus() const
{
    // Ready to inject shows green, in preparation black, and any other state red.
    switch (m_dados.estado) {
    case DataControlEmitec::Estado::prontoInjetar: return QColor::fromRgba(cores::bom);
    case DataControlEmitec::Estado::emPreparacao: return Qt::black;
    default: return QColor::fromRgba(cores::ruim);
    }
}

QPushButton *TelaEmitec::botaoRelatorio() const { return m_relatorio; }
QPushButton *TelaEmitec::botaoDosagemWidget() const { return m_botaoDosagem; }
QPushButton *TelaEmitec::botaoValvulaWidget() const { return m_botaoValvula; }

void TelaEmitec::redesenhar()
{
    m_dosagem->definir(m_dados.dosage, m_dados.statusText, corStatus(), m_dados.injecting, m_dados.pressure);
    m_valvula->definir(m_dados.valve);

    const int fonte = height() > 605 ? 15 : 12;
    m_relatorio->setText(tr_(QStringLiteral("gerarrelatorio")));
    // The report button stays enabled but is grey until the countdown reaches 0; `relatorioDialog`
    // answers an early press with a hint.
    corBotaoAcao(m_relatorio, restante() == 0, fonte, recuoBotao);

    const QString dosagem = tr_(m_dosageTestActive ? QStringLiteral("cancelar") : QStringLiteral("dosagem"));
    // Text is set only on a change, since this runs with every chunk.
    if (m_botaoDosagem->text() != dosagem)
        m_botaoDosagem->setText(dosagem);
    // Each test's button is disabled while the other test runs; the running test's own button
    // reads "cancelar".
    m_botaoDosagem->setEnabled(!m_valveTestActive);
    corBotaoAcao(m_botaoDosagem, !m_valveTestActive, fonte, recuoBotao);

    const QString valvula = tr_(m_valveTestActive ? QStringLiteral("cancelar") : QStringLiteral("valvula"));
    if (m_botaoValvula->text() != valvula)
        m_botaoValvula->setText(valvula);
    m_botaoValvula->setEnabled(!m_dosageTestActive);
    corBotaoAcao(m_botaoValvula, !m_dosageTestActive, fonte, recuoBotao);

    // The time left always shows (08:00 before the test, 00:00 at its end).
    m_contagem->definir(QString(), textoMinutosSegundos(restante()), decorrido());
}

// --- link -------------------------------------------------------------------

void TelaEmitec::_typeData()
{
    // The countdown is checked only when `aplicar` returns true.
    if (m_dados.aplicar(receptor().leituras))
        iniciarTimerTesteDosagem();
}

void TelaEmitec::_conectBt()
{
    _conectaDesconectaMenu();
    _iniciarColetaDados();
    // A new connection may run a new dosing period.
    timer()->finalizado = false;
    // `isConected()` is read after `_conectaDesconectaMenu`, so this branch runs when the press
    // leaves the link down.
    if (!link().isConected()) {
        // The technician ended the run: no interruption to tell of.
        _resetarContadoresEApagarDados();
        timer()->pararTimer();
        m_dosagemEmCurso = false;
        m_dados.interromperPeriodo();
    }
    atualizar();
}

bool TelaEmitec::leituraEmAndamento() const
{
    return m_dosagemEmCurso || TelaTesteBase::leituraEmAndamento();
}

void TelaEmitec::aoInterromperLeitura()
{
    // The countdown is already stopped; its end must not count either.
    zerarContagem();
    m_dosagemEmCurso = false;
    m_dosageTestActive = false;
    m_dados.interromperPeriodo();
    _resetarContadoresEApagarDados();
    // The receiver keeps the last bits and every chunk re-applies them: a
    // dosage bit of the lost run would start a period after the return.
    for (const QString &chave : chavesEmitec())
        receptor().leituras.remove(chave);
    m_aguardaNovoInicio = true;
    m_pararAoReconectar = true;
}

void TelaEmitec::aoReconectar()
{
    // The stop request goes out once, before the base class resumes the screen.
    if (m_pararAoReconectar) {
        m_pararAoReconectar = false;
        _requestMSGVoltar();
    }
    TelaTesteBase::aoReconectar();
}

// --- tests ------------------------------------------------------------------

void TelaEmitec::botaoDosagem()
{
    // The valve test blocks this button, which is also disabled in `redesenhar`.
    if (m_valveTestActive)
        return;
    const bool iniciando = !m_dosageTestActive;
    if (iniciando) {
        m_aguardaNovoInicio = false;
        // A run counts as under way only if the link was up at the press.
        m_dosagemEmCurso = link().isConected();
    }
    // These bytes differ from the valve test's only in the last one: 0x01 here, 0x00 there.
    alternarTeste(m_dosageTestActive, {0x00, 0xB0, 0x01});
    // A cancel before the period started ends the run; once the countdown
    // runs, the run lasts as long as it does.
    if (!iniciando)
        m_dosagemEmCurso = false;
}

void TelaEmitec::botaoValvula()
{
    // The valve test toggles only while the dosage test is off.
    if (!m_dosageTestActive)
        alternarTeste(m_valveTestActive, {0x00, 0xB0, 0x00});
}

void TelaEmitec::iniciarTimerTesteDosagem()
{
    Timers *t = timer();
    // No period starts after one has ended (until `_conectBt`), nor after an interruption (until
    // the dosage button is pressed).
    if (t->finalizado || m_aguardaNovoInicio)
        return;
    // The `rodando` check keeps the later chunks that still carry the dosage bit from restarting
    // the countdown.
    if (m_dados.dosage && !t->rodando) {
        m_dados.iniciarPeriodo();
        t->iniciarTimer();
    }
}

void TelaEmitec::aoAvancarContagem()
{
    // The display is refreshed first, so it shows 00:00 before the dialog opens.
    atualizar();
    // The last tick reports 0 left and the whole length elapsed, once.
    if (restante() == 0 && decorrido() == duracaoDosagem) {
        m_dosagemEmCurso = false;
        m_dados.concluirPeriodo();
        showDialogInputInjetado();
    }
}

// --- report -----------------------------------------------------------------

void TelaEmitec::_mostrarDica(const QString &chave)
{
    // Over the quantity dialog, the bubble goes beside its button.
    if (m_dialogo && m_dialogo->isVisible()) {
        // A new dialog has a new button, so the anchor check makes a fresh bubble for it.
        if (!m_dicaDialogo || m_dicaDialogo->ancora() != m_dialogo->botaoGerar())
            m_dicaDialogo = new BalaoDica(m_dialogo->botaoGerar(), m_dialogo);
        m_dicaDialogo->mostrar(tr_(chave));
        return;
    }
    m_dica->mostrar(tr_(chave));
}

void TelaEmitec::relatorioDialog()
{
    // When disconnected, the hint shows and the dialog still opens if no time is left. When
    // connected with time left, only the "leituraconcluida" hint shows.
    if (!link().isConected())
        _mostrarDica(QStringLiteral("conectese"));
    if (restante() != 0 && link().isConected()) {
        _mostrarDica(QStringLiteral("leituraconcluida"));
        atualizar();
        return;
    }
    if (restante() == 0)
        showDialogInputInjetado();
    atualizar();
}

void TelaEmitec::showDialogInputInjetado()
{
    // The technician types the quantity knowing that the unit never injected.
    const QString observacao = m_dados.periodoSemInjecao() ? tr_(QStringLiteral("periodosemdosagem")) : QString();
    // An open dialog is reused: its remark is refreshed and it is raised, so no second dialog is
    // created.
    if (m_dialogo) {
        m_dialogo->definirObservacao(observacao);
        m_dialogo->raise();
        return;
    }
    // The callback stores the typed quantity before judging, because `funcaoBTGerarRelatorio`
    // reads it from `m_dados`.
    auto *d = new DialogoInjetado(this, [this](double quantidade) {
        m_dados.injectedQuantity = quantidade;
        funcaoBTGerarRelatorio();
    });
    d->definirObservacao(observacao);
    // On close the dialog deletes itself and the QPointer becomes null, so the next call builds a
    // new one.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->cobrir(window());
    // The background is captured after `cobrir` and before `open`, so the blur shows the screen as
    // it was without the dialog.
    d->capturarFundo();
    m_dialogo = d;
    d->open();
}

void TelaEmitec::funcaoBTGerarRelatorio()
{
    if (!link().isConected()) {
        _mostrarDica(QStringLiteral("conectese"));
        return;
    }
    // A report is made only from approved data, which is then cleared.
    if (m_dados.isRelatorioAprovado()) {
        m_avaliacao = relatar<AvaliacaoDadosEmitec>(m_dados);
        _resetarContadoresEApagarDados();
        atualizar();
        return;
    }
    // Otherwise only a remaining countdown gets a hint; with no time left the press does nothing
    // visible.
    if (restante() != 0)
        _mostrarDica(QStringLiteral("leituraconcluida"));
}

void TelaEmitec::_resetarContadoresEApagarDados()
{
    // Only the unit data is cleared; the timer and the run flags are left to the callers.
    m_dados.resetar();
}
