/*
 * Runs the OBD fault reading screen on top of TelaTesteBase. On start it asks for the vehicle,
 * shows a supply warning and begins data collection. Incoming readings are applied to m_valores in
 * _typeData, and redesenhar pushes them into the title, the list button, the parameter list and
 * the report button. The list button toggles the list only while the link is connected. Choosing a
 * vehicle sets the title and sends that vehicle's command. The report is built from the title and
 * the values once any have been received.
 */
#include "screens_nox/obd/tela_leitura_falhas.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "link/ad_serial_com.h"
#include "link/verificacao_msg.h"
#include "screens_nox/framework/botao_relatorio.h"
#include "screens_nox/obd/container_de_falhas_eobd.h"
#include "screens_nox/veiculos/seletor_veiculo.h"
#include "ui/atualizacao_barata.h"
#include "ui/custom_alert_dialog.h"
#include "ui/dialogo_moldura.h"
#include "ui/foco_teclado.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

OpcoesTelaTeste TelaLeituraFalhas::opcoesObd()
{
    OpcoesTelaTeste o;
    o.tela = Tela::emitec; // the top bar is the Emitec screen's
    o.leiturasRegistradas = {QStringLiteral("obd")};
    o.chaveTitulo = QStringLiteral("tituloobd");
    o.linhaNaoMostrada = QStringLiteral("ta retornando no callback tela obd");
    o.atrasoColetaMs = atrasoColetaMs;
    o.redesenharAoSair = false;
    // Every chunk is decoded; only a short one is shown (a long one is the
    // backlog of a busy moment, and the next short chunk shows its result).
    o.chunkLongo = OpcoesTelaTeste::ChunkLongo::soAlimenta;
    return o;
}

TelaLeituraFalhas::TelaLeituraFalhas(SessaoLink &sessao, QWidget *parent)
    : TelaTesteBase(sessao, opcoesObd(), parent)
{
    // The widgets are built before atualizar refreshes the screen, which reads them.
    _montar();
    atualizar();
}

TelaLeituraFalhas::~TelaLeituraFalhas() = default;

void TelaLeituraFalhas::aoIniciar()
{
    // After the first frame: the vehicle choice, then the supply alert over it.
    QTimer::singleShot(0, this, [this] {
        // The screen may have been left before this deferred call runs; then neither dialog opens.
        if (!mostrada())
            return;
        _mostrarDialog();
        // The alert opens after the selector, and is raised, so it sits above it.
        _mostrarAlertaAlimentacao();
    });
    // Collection starts at once, without waiting for the deferred dialogs.
    _iniciarColetaDados();
}

// --- layout -----------------------------------------------------------------

void TelaLeituraFalhas::_montar()
{
    QWidget *area = conteudo();
    pintarConteudo(QStringLiteral("conteudoObd"), QColor(Qt::white));
    const QString geral = QColor::fromRgba(globlalParametros::corGeral()).name();

    auto *principal = new QVBoxLayout(area);
    principal->setContentsMargins(12, 4, 12, 10);
    principal->setSpacing(4);
    m_rotuloTitulo = new QLabel(m_titulo);
    m_rotuloTitulo->setObjectName(QStringLiteral("tituloVeiculo"));
    m_rotuloTitulo->setAlignment(Qt::AlignCenter);
    principal->addWidget(m_rotuloTitulo);

    auto *painel = new QFrame;
    painel->setObjectName(QStringLiteral("painelObd"));
    painel->setStyleSheet(
        QStringLiteral("QFrame#painelObd { background: white; border: 2px solid %1; border-radius: 10px; }").arg(geral));
    auto *coluna = new QVBoxLayout(painel);
    coluna->setContentsMargins(12, 8, 12, 10);
    coluna->setSpacing(6);
    m_cabecalho = new QLabel(tr_(QStringLiteral("leituraobd")));
    m_cabecalho->setAlignment(Qt::AlignCenter);
    coluna->addWidget(m_cabecalho);
    auto *regua = new QFrame;
    // A fixed 300×2 px black rule, centred under the heading.
    regua->setFixedSize(300, 2);
    regua->setStyleSheet(QStringLiteral("background: black; border: none;"));
    coluna->addWidget(regua, 0, Qt::AlignHCenter);

    m_lista = new ContainerDeFalhasEobd;
    // Hidden until the user asks for the list; redesenhar shows it from m_listaVisivel.
    m_lista->setVisible(false);
    coluna->addWidget(m_lista, 1);
    coluna->addStretch(0);

    m_botaoLista = new BotaoTeclado<QPushButton>;
    m_botaoLista->setObjectName(QStringLiteral("botaoListaObd"));
    m_botaoLista->setFixedSize(190, 24);
    m_botaoLista->setCursor(Qt::PointingHandCursor);
    m_botaoLista->definirMarca(Qt::white, 2, 12);
    // The report beside the list's button, the same size: the two actions
    // on the list, side by side under it.
    m_relatorio = novoBotaoRelatorio();
    m_relatorio->setFixedSize(190, 24);
    m_relatorio->definirMarca(Qt::white, 2, 12);
    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(16);
    botoes->addStretch(1);
    botoes->addWidget(m_botaoLista);
    botoes->addWidget(m_relatorio);
    botoes->addStretch(1);
    coluna->addLayout(botoes);
    principal->addWidget(painel, 1);

    connect(m_botaoLista, &QPushButton::clicked, this, [this] { _botaoListaObd(); });
    connect(m_relatorio, &QPushButton::clicked, this, [this] { botaoRelatorio(); });
}

QPushButton *TelaLeituraFalhas::botaoRelatorioWidget() const
{
    return m_relatorio;
}

void TelaLeituraFalhas::botaoRelatorio()
{
    // Nothing is reported before the first values arrive.
    if (!m_valores.recebeu())
        return;
    AvaliacaoDadosObd::Leitura leitura{m_titulo, m_valores};
    // The evaluation returned by relatar is kept in m_avaliacao.
    m_avaliacao = relatar<AvaliacaoDadosObd>(leitura);
}

QPushButton *TelaLeituraFalhas::botaoLista() const
{
    return m_botaoLista;
}

void TelaLeituraFalhas::aoMudarTamanho(const QSize &janela)
{
    // Windows taller than 605 px get title 26 pt in a 38 px row, heading 22 pt, buttons 14 pt and
    // list entries 20; smaller ones get 20, 30, 20, 12 and 15.
    const bool alta = janela.height() > 605;
    definirFonte(m_rotuloTitulo, alta ? 26 : 20, true);
    m_rotuloTitulo->setFixedHeight(alta ? 38 : 30);
    definirFonte(m_cabecalho, alta ? 22 : 20, true);
    // Both buttons share one sheet: the theme colour normally, the naoJulgado colour when
    // disabled.
    const QString estilo = QStringLiteral("QPushButton { background: %1; color: white; border-radius: 12px;"
                                          " font-size: %2pt; }"
                                          " QPushButton:disabled { background: %3; }")
                               .arg(QColor::fromRgba(globlalParametros::corGeral()).name())
                               .arg(alta ? 14 : 12)
                               .arg(QColor::fromRgba(cores::naoJulgado).name());
    m_botaoLista->setStyleSheet(estilo);
    m_relatorio->setStyleSheet(estilo);
    m_lista->aplicarTamanhos(alta ? 20 : 15);
}

// --- providers --------------------------------------------------------------

void TelaLeituraFalhas::redesenhar()
{
    definirTexto(m_rotuloTitulo, m_titulo);
    const bool conectado = link().isConected();
    // Reads "limparparametros" only while the list is shown and the link is up. After a disconnect
    // with the flag still set, it goes back to "listarparametros".
    const QString botao =
        tr_(m_listaVisivel && conectado ? QStringLiteral("limparparametros") : QStringLiteral("listarparametros"));
    // Set only when it differs, so a redraw that changes nothing leaves the button alone.
    if (m_botaoLista->text() != botao)
        m_botaoLista->setText(botao);
    // isHidden equal to the flag means the widget disagrees with it; only then is visibility
    // changed.
    if (m_lista->isHidden() == m_listaVisivel)
        m_lista->setVisible(m_listaVisivel);
    // Entries are made only for a list on show; hidden, it keeps what it had.
    if (m_listaVisivel)
        m_lista->definir(m_valores.valoresObd(), m_valores);
    // The report button follows whether any values have been received.
    definirBotaoRelatorio(m_relatorio, m_valores.recebeu());
}

// --- vehicle ----------------------------------------------------------------

void TelaLeituraFalhas::_mostrarDialog()
{
    // The QPointer lets the selector's callback see that the screen was destroyed, and mostrada()
    // drops a choice made after the screen was left.
    QPointer<TelaLeituraFalhas> eu(this);
    m_seletor = SeletorDialog::mostrar(this, [eu](std::optional<QString> veiculo) {
        if (eu && eu->mostrada())
            eu->_veiculoEscolhido(veiculo);
    });
}

void TelaLeituraFalhas::_veiculoEscolhido(const std::optional<QString> &veiculo)
{
    // An empty choice keeps the title but still sends the command comandoVeiculo gives for no
    // vehicle.
    if (veiculo) {
        m_titulo = *veiculo;
        atualizar();
    }
    const ComandoTela c = ValoresObd::comandoVeiculo(veiculo);
    enviarComandoRegistrando(c[0], c[1], c[2]); // only over a connected link
}

void TelaLeituraFalhas::_mostrarAlertaAlimentacao()
{
    m_alerta = CustomAlertDialog::show(this, false, CustomAlertDialog::iconeErro(), QString(),
                                       tr_(QStringLiteral("naousaralimentacao")));
    // Raised only when an alert came back, keeping it above the vehicle selector.
    if (m_alerta)
        m_alerta->raise();
}

// --- link -------------------------------------------------------------------

void TelaLeituraFalhas::_typeData()
{
    // The base's received readings are folded into m_valores, which redesenhar then shows.
    m_valores.aplicar(receptor().leituras);
}

void TelaLeituraFalhas::_retomarColeta()
{
    // Resuming collection only runs the link's periodic tick.
    link().periodicTimerEvent();
}

void TelaLeituraFalhas::_botaoListaObd()
{
    // With no link the toggle is ignored, so the list flag never changes while disconnected.
    if (!link().isConected())
        return;
    m_listaVisivel = !m_listaVisivel;
    atualizar();
}
