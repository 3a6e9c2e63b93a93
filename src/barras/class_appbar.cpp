#include "barras/class_appbar.h"

#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "comum/log.h"
#include "comum/tema.h"
#include "reports/form_list_relatorios.h"
#include "barras/abre_procedimento_pdf.h"
#include "barras/chat_bot.h"
#include "ui/aviso_abertura.h"
#include "ui/custom_alert_dialog.h"
#include "barras/dialogo_configuracoes.h"
#include "barras/dialogo_reinicio.h"
#include "barras/enderecos.h"
#include "ui/foco_teclado.h"
#include "ui/icones.h"
#include "barras/pilha_telas.h"
#include "link/saude_link.h"
#include "link/texto_equipamento.h"
#include "ui/titulo_ajustavel.h"
#include "comum/versao_app.h"
#include "plataforma/plataforma.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImageReader>
#include <climits>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {
QColor corGeral() { return QColor::fromRgba(globlalParametros::corGeral()); }

// A shortcut of the white strip: icon and bold label, one button. In narrow
// windows the label gets smaller or goes (the tooltip and the accessible name
// still name it). Tab reaches it, Enter or Space presses it.
class Atalho : public QAbstractButton {
public:
    Atalho(icones::Tipo tipo, QString chave, std::function<void()> acao)
        : m_tipo(tipo), m_chave(std::move(chave)), m_acao(std::move(acao))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        // A button's policy would hold it at its full width; the bar steps it down.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        auto *linha = new QHBoxLayout(this);
        linha->setContentsMargins(margem, 0, margem, 0);
        linha->setSpacing(espaco);
        m_icone = new QLabel;
        m_rotulo = new QLabel;
        for (QLabel *l : {m_icone, m_rotulo}) {
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            linha->addWidget(l);
        }
        setFixedHeight(40);
        connect(this, &QAbstractButton::clicked, this, [this] { acionar(); });
        definirModo(ClassAppbar::Atalhos::grandes);
    }
    QString texto() const
    {
        // "Youtube" is a fixed text; the others come from the catalogue.
        return m_chave == QLatin1String("Youtube") ? m_chave : tr_(m_chave);
    }
    bool textoMudou() const { return m_rotulo->text() != texto(); }
    static int tamanhoIcone(ClassAppbar::Atalhos modo) { return modo == ClassAppbar::Atalhos::grandes ? 28 : 24; }
    static int tamanhoFonte(ClassAppbar::Atalhos modo) { return modo == ClassAppbar::Atalhos::grandes ? 18 : 16; }
    void definirModo(ClassAppbar::Atalhos modo)
    {
        const int icone = tamanhoIcone(modo);
        if (icone != m_tamanhoIcone) {
            m_tamanhoIcone = icone;
            m_icone->setPixmap(icones::pixmap(m_tipo, icone, corGeral()));
        }
        m_rotulo->setText(texto());
        m_rotulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: %1px; color: %2;")
                                    .arg(tamanhoFonte(modo))
                                    .arg(corGeral().name()));
        m_rotulo->setVisible(modo != ClassAppbar::Atalhos::soIcones);
        setText(texto());
        setToolTip(texto());
    }
    // Width the shortcut takes in a mode (from the font, not from the current layout).
    int larguraEm(ClassAppbar::Atalhos modo) const
    {
        int w = 2 * margem + tamanhoIcone(modo);
        if (modo != ClassAppbar::Atalhos::soIcones) {
            QFont f = m_rotulo->font();
            f.setBold(true);
            f.setPixelSize(tamanhoFonte(modo));
            w += espaco + QFontMetrics(f).horizontalAdvance(texto()) + 2;
        }
        return w;
    }
    QSize minimumSizeHint() const override { return {larguraEm(ClassAppbar::Atalhos::soIcones), 40}; }
    void acionar()
    {
        if (m_acao)
            m_acao();
    }

protected:
    // The icon and the label draw themselves; the button adds the focus mark.
    void paintEvent(QPaintEvent *) override
    {
        if (focoTeclado::marcaVisivel(this))
            focoTeclado::desenharMarca(this, corGeral(), 0, 6);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (!focoTeclado::acionarComEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }

private:
    static constexpr int margem = 8;
    static constexpr int espaco = 6;
    icones::Tipo m_tipo;
    QString m_chave;
    std::function<void()> m_acao;
    QLabel *m_icone;
    QLabel *m_rotulo;
    int m_tamanhoIcone = 0;
};
} // namespace

ClassAppbar::ClassAppbar(Tela tela, const QString &chaveTitulo, std::function<void()> acaoSair, bool mostrarVoltar,
                         bool mostrarProcedimento, QWidget *parent)
    : QWidget(parent), m_tela(tela), m_chaveTitulo(chaveTitulo), m_acaoSair(std::move(acaoSair))
{
    setObjectName(QStringLiteral("ClassAppbar"));
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    m_faixaVerde = new QWidget;
    m_faixaVerde->setObjectName(QStringLiteral("faixaVerde"));
    m_faixaVerde->setAttribute(Qt::WA_StyledBackground);
    m_faixaVerde->setStyleSheet(QStringLiteral("#faixaVerde { background: %1; }").arg(corGeral().name()));
    auto *linha = new QHBoxLayout(m_faixaVerde);
    linha->setContentsMargins(30, 0, 20, 0);
    m_logo = new QLabel;
    m_logo->setObjectName(QStringLiteral("logo"));
    linha->addWidget(m_logo, 0, Qt::AlignVCenter);
    linha->addStretch(1);
    // The title gives way first when the window is narrow (smaller, then elided).
    m_titulo = new TituloAjustavel;
    m_titulo->setObjectName(QStringLiteral("titulo"));
    linha->addWidget(m_titulo, 0, Qt::AlignVCenter);
    linha->addStretch(1);
    auto *sobre = new BotaoTeclado<QToolButton>;
    auto *configuracoes = new BotaoTeclado<QToolButton>;
    m_sobre = sobre;
    m_sobre->setObjectName(QStringLiteral("sobre"));
    m_configuracoes = configuracoes;
    m_configuracoes->setObjectName(QStringLiteral("configuracoes"));
    for (auto *b : {sobre, configuracoes})
        b->definirMarca(Qt::white, 0, 6); // white on the bar's green
    for (auto [b, tipo] : {std::pair{m_sobre, icones::Tipo::info}, std::pair{m_configuracoes, icones::Tipo::engrenagem}}) {
        b->setIcon(icones::icone(tipo, 28, Qt::white));
        b->setIconSize(QSize(28, 28));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 4px; }"));
    }
    // The information icon is drawn as a white "i" on the bar's green.
    m_sobre->setIcon(icones::icone(icones::Tipo::info, 28, Qt::white));
    linha->addWidget(m_sobre, 0, Qt::AlignVCenter);
    linha->addSpacing(10);
    linha->addWidget(m_configuracoes, 0, Qt::AlignVCenter);
    connect(m_sobre, &QToolButton::clicked, this, &ClassAppbar::abrirSobre);
    connect(m_configuracoes, &QToolButton::clicked, this, &ClassAppbar::abrirConfiguracoes);
    coluna->addWidget(m_faixaVerde);

    auto *faixaBranca = new QWidget;
    faixaBranca->setObjectName(QStringLiteral("faixaBranca"));
    faixaBranca->setAttribute(Qt::WA_StyledBackground);
    faixaBranca->setStyleSheet(QStringLiteral("#faixaBranca { background: white; }"));
    faixaBranca->setFixedHeight(70);
    auto *atalhos = new QHBoxLayout(faixaBranca);
    m_linhaAtalhos = atalhos;
    atalhos->setContentsMargins(10, 0, 10, 0);
    atalhos->setSpacing(4);
    auto *voltar = new BotaoTeclado<QPushButton>;
    voltar->definirMarca(corGeral(), 0, 6);
    m_voltar = voltar;
    m_voltar->setObjectName(QStringLiteral("voltar"));
    m_voltar->setIcon(icones::icone(icones::Tipo::voltar, 28, corGeral()));
    m_voltar->setIconSize(QSize(28, 28));
    m_voltar->setFlat(true);
    m_voltar->setCursor(Qt::PointingHandCursor);
    connect(m_voltar, &QPushButton::clicked, this, &ClassAppbar::voltar);
    atalhos->addWidget(m_voltar);
    // Only once it has a parent: shown before, it would open as a window of
    // its own for a moment and take the activation from the real one.
    m_voltar->setVisible(mostrarVoltar);
    atalhos->addStretch(1);
    if (mostrarProcedimento) {
        m_procedimento = criarAtalho(int(icones::Tipo::documento), QStringLiteral("procedimento"),
                                     [this] { abrirProcedimento(); });
        atalhos->addWidget(m_procedimento);
    }
    atalhos->addWidget(criarAtalho(int(icones::Tipo::relatorios), QStringLiteral("relatorios"),
                                   [this] { abrirRelatorios(); }));
    atalhos->addWidget(criarAtalho(int(icones::Tipo::ajuda), QStringLiteral("ajuda"), [this] { abrirAjuda(); }));
    atalhos->addWidget(criarAtalho(int(icones::Tipo::video), QStringLiteral("Youtube"), [this] { abrirCanal(); }));
    coluna->addWidget(faixaBranca);

    // Tab goes as the bar reads: the green row, then the white strip, left to right.
    const QList<QWidget *> ordem = controlesEmOrdem();
    for (int i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    definirAlturaJanela(720);
}

QList<QWidget *> ClassAppbar::controlesEmOrdem() const
{
    QList<QWidget *> r{m_sobre, m_configuracoes, m_voltar};
    r.append(m_atalhos);
    return r;
}

QWidget *ClassAppbar::criarAtalho(int tipoIcone, const QString &rotulo, std::function<void()> acao)
{
    auto *a = new Atalho(icones::Tipo(tipoIcone), rotulo, std::move(acao));
    a->setObjectName(QStringLiteral("atalho_") + rotulo);
    m_atalhos.append(a);
    return a;
}

QLabel *ClassAppbar::rotuloTitulo() const
{
    return m_titulo;
}

void ClassAppbar::definirAlturaJanela(int alturaJanela)
{
    // Screens call this on every resize; the sizes only step with the height.
    if (alturaJanela == m_alturaJanela)
        return;
    m_alturaJanela = alturaJanela;
    m_faixaVerde->setFixedHeight(alturaPreferida(alturaJanela));
    aplicarTamanhos();
}

int ClassAppbar::larguraAtalhos(Atalhos modo) const
{
    const QMargins margens = m_linhaAtalhos->contentsMargins();
    int largura = margens.left() + margens.right();
    int itens = 0;
    if (!m_voltar->isHidden()) {
        largura += m_voltar->sizeHint().width();
        ++itens;
    }
    for (QWidget *a : m_atalhos) {
        largura += static_cast<Atalho *>(a)->larguraEm(modo);
        ++itens;
    }
    // One spacing per item counts the stretch between the back button and the shortcuts.
    return largura + m_linhaAtalhos->spacing() * itens;
}

void ClassAppbar::ajustarALargura(bool forcar)
{
    // A hidden bar's width may be stale (or not laid out yet): assume there is
    // room, and fit again when it shows.
    const int largura = isVisible() ? width() : QWIDGETSIZE_MAX;
    const Atalhos pelaAltura = m_alturaJanela >= 600 ? Atalhos::grandes : Atalhos::pequenos;
    Atalhos modo = Atalhos::soIcones;
    for (Atalhos m : {Atalhos::grandes, Atalhos::pequenos}) {
        if (m < pelaAltura)
            continue;
        if (larguraAtalhos(m) <= largura) {
            modo = m;
            break;
        }
    }
    if (modo == m_modoAtalhos && !forcar)
        return;
    m_modoAtalhos = modo;
    for (QWidget *a : m_atalhos)
        static_cast<Atalho *>(a)->definirModo(modo);
}

void ClassAppbar::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    ajustarALargura();
}

void ClassAppbar::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    ajustarALargura();
}

void ClassAppbar::aplicarTamanhos()
{
    const int h = m_alturaJanela;
    const int alturaLogo = h >= 599 ? 60 : 40;
    // Decoded at the size it is shown (twice over, for sharp high-density
    // screens), not held at the file's size.
    QImageReader leitor(Configuracoes::mainAddr() + QStringLiteral("/assets/images/logo_transparente_Talvoran.png"));
    const QSize original = leitor.size();
    if (original.height() > alturaLogo * 2)
        leitor.setScaledSize(original.scaled(QSize(INT_MAX, alturaLogo * 2), Qt::KeepAspectRatio));
    QImage logo = leitor.read();
    if (!logo.isNull()) {
        logo.setDevicePixelRatio(2.0);
        m_logo->setPixmap(QPixmap::fromImage(std::move(logo)));
    }
    m_titulo->definirFonte(h > 600 ? 30 : 24);
    m_voltar->setStyleSheet(QStringLiteral("QPushButton { font-weight: bold; font-size: 18px; color: %1;"
                                           " border: none; padding: 4px 8px; }")
                                .arg(corGeral().name()));
    atualizar();
    ajustarALargura(true);
}

void ClassAppbar::atualizar()
{
    // Screens call this on every redraw: touch only what a language change altered.
    bool mudou = false;
    const QString titulo = tr_(m_chaveTitulo);
    if (m_titulo->text() != titulo) {
        m_titulo->definirTexto(titulo);
        mudou = true;
    }
    const QString voltar = tr_(QStringLiteral("voltar"));
    if (m_voltar->text() != voltar) {
        m_voltar->setText(voltar);
        mudou = true;
    }
    // The icon buttons have no text: their tooltips name them to assistive technology.
    for (auto [b, chave] : {std::pair{m_sobre, "sobre"}, std::pair{m_configuracoes, "configuracoes"}}) {
        const QString texto = tr_(QString::fromLatin1(chave));
        if (b->toolTip() != texto) {
            b->setToolTip(texto);
            b->setAccessibleName(texto);
        }
    }
    for (QWidget *a : m_atalhos)
        mudou = static_cast<Atalho *>(a)->textoMudou() || mudou;
    // The labels may be longer or shorter in another language.
    if (mudou)
        ajustarALargura(true);
}

void ClassAppbar::voltar()
{
    // The screen stops its timers and reception before it leaves.
    if (m_acaoSair)
        m_acaoSair();
    if (PilhaTelas *pilha = PilhaTelas::de(this)) {
        for (QWidget *w = this; w; w = w->parentWidget()) {
            if (w->parentWidget() == pilha) {
                pilha->fechar(w);
                break;
            }
        }
    }
}

QString ClassAppbar::mensagemSobre()
{
    return tr_(QStringLiteral("avisosobre")) + QStringLiteral(" app: ") + versaoApp + QStringLiteral("\r\n Vs.Hardware: ")
           + textoEquipamento::versaoHardware() + QStringLiteral("   Vs.Software equip: ")
           + textoEquipamento::versaoSoftware();
}

void ClassAppbar::abrirSobre()
{
    // The connection's health under the versions: what a technician reads out
    // when a link misbehaves (the log keeps its own Portuguese line).
    const SaudeLink s = saudeLink::atual();
    CustomAlertDialog::show(this, false, {icones::Tipo::info, 35, QColor::fromRgba(0xFAB4B4B4)},
                            mensagemSobre() + QStringLiteral("\r\n ")
                                + tr_(QStringLiteral("saudelink"))
                                      .arg(s.quadros)
                                      .arg(s.falhasChecksum)
                                      .arg(s.bytesDescartados)
                                      .arg(s.leiturasVazias),
                            tr_(QStringLiteral("infosoftware")));
}

void ClassAppbar::abrirConfiguracoes()
{
    auto *d = new DialogoConfiguracoes(window());
    QPointer<ClassAppbar> eu(this);
    connect(d, &DialogoConfiguracoes::salvarPedido, this, [eu] {
        if (eu)
            msgRestart::mostrar(eu);
    });
    d->open();
}

void ClassAppbar::abrirProcedimento()
{
    try {
        // No viewer for it: the technician is told where the document is.
        if (!AbreProcedimentoPDF::abrirArquivo(m_tela))
            avisoAbertura::mostrar(this, avisoAbertura::Alvo::arquivo, *AbreProcedimentoPDF::caminho(m_tela));
    } catch (const std::exception &e) {
        ombrelux::logar(QString::fromUtf8(e.what()));
    }
}

void ClassAppbar::abrirRelatorios()
{
    auto *lista = new FormListRelatorios;
    lista->formListRelatorio(this);
}

void ClassAppbar::abrirAjuda()
{
    ChatBotInterface::padrao().showChatBot(this);
}

void ClassAppbar::abrirCanal()
{
    // No browser: the failure is logged and the address shown, to be copied.
    const QString endereco = enderecos::canalVideo();
    if (!plataforma::abrirEndereco(endereco)) {
        ombrelux::logar(QStringLiteral("Não foi possível abrir o canal."));
        avisoAbertura::mostrar(this, avisoAbertura::Alvo::endereco, endereco);
    }
}
