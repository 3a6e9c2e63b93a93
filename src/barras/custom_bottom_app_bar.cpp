#include "barras/custom_bottom_app_bar.h"

#include "barras/indicador_central.h"
#include "comum/all_texts.h"
#include "comum/tema.h"
#include "link/texto_equipamento.h"
#include "comum/versao_app.h"
#include "ui/balao_dica.h"
#include "ui/foco_teclado.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int margemEsquerda = 20;
constexpr int margemDireita = 8;
constexpr int antesDoStatus = 20;
constexpr int depoisDoStatus = 10;
constexpr int preenchimentoBotao = 8;
constexpr int bordaBotao = 2;
// The smallest texts the bar goes down to in a narrow window.
constexpr int fonteMinima = 12;
constexpr int pontosReduzidos = 9;

// Redraws run on every received chunk: restyle only what changed.
void estilo(QWidget *w, const QString &folha)
{
    if (w->styleSheet() != folha)
        w->setStyleSheet(folha);
}
} // namespace

CustomBottomAppBar::CustomBottomAppBar(Provedores provedores, const QString &textoDica, QWidget *parent)
    : QWidget(parent), m_p(std::move(provedores)), m_textoDica(textoDica)
{
    setObjectName(QStringLiteral("CustomBottomAppBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CustomBottomAppBar { background: white; }"));

    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, margemDireita, 0);
    linha->setSpacing(0);
    linha->addSpacing(margemEsquerda);
    // The hint bubble points at this invisible anchor, on the bar's top edge
    // so the bubble stands above the bar; no screen asks for it today.
    m_ancoraDica = new QWidget;
    m_ancoraDica->setFixedSize(1, 1);
    linha->addWidget(m_ancoraDica, 0, Qt::AlignTop);

    // Enter presses it as Space does; with the keyboard's focus it shows a mark.
    m_botao = new BotaoTeclado<QPushButton>;
    m_botao->setObjectName(QStringLiteral("botaoConectar"));
    m_botao->setCursor(Qt::PointingHandCursor);
    connect(m_botao, &QPushButton::clicked, this, [this] {
        if (m_p.acaoConectar)
            m_p.acaoConectar();
    });
    linha->addWidget(m_botao);
    linha->addSpacing(antesDoStatus);
    m_rotuloStatusFixo = new QLabel(tr_(QStringLiteral("status:")));
    linha->addWidget(m_rotuloStatusFixo);
    linha->addSpacing(depoisDoStatus);
    const RotulosEquipamento r = montarRotulosEquipamento(linha);
    m_status = r.status;
    m_serial = r.serial;
    m_tensao = r.tensao;
    m_linhaApp = r.linhaApp;
    m_linhaEquip = r.linhaEquip;
    m_central = r.central;
    // Its state comes by itself, at any moment: the row is fitted again then.
    connect(m_central, &IndicadorCentral::mudou, this, &CustomBottomAppBar::atualizar);

    definirAlturaJanela(720);
}

CustomBottomAppBar::RotulosEquipamento CustomBottomAppBar::montarRotulosEquipamento(QHBoxLayout *linha)
{
    RotulosEquipamento r;
    r.status = new QLabel;
    r.status->setObjectName(QStringLiteral("status"));
    linha->addWidget(r.status);
    r.serial = new QLabel;
    r.serial->setObjectName(QStringLiteral("serial"));
    linha->addWidget(r.serial);
    linha->addStretch(1);
    r.central = new IndicadorCentral;
    linha->addWidget(r.central);
    r.tensao = new QLabel;
    r.tensao->setObjectName(QStringLiteral("tensao"));
    linha->addWidget(r.tensao);

    auto *pequenas = new QVBoxLayout;
    pequenas->setSpacing(0);
    pequenas->addStretch(1);
    r.linhaApp = new QLabel;
    r.linhaEquip = new QLabel;
    pequenas->addWidget(r.linhaApp);
    pequenas->addWidget(r.linhaEquip);
    pequenas->addStretch(1);
    linha->addLayout(pequenas);
    return r;
}

void CustomBottomAppBar::definirAlturaJanela(int alturaJanela)
{
    m_fonte = fontePara(alturaJanela);
    setFixedHeight(alturaPara(alturaJanela));
    m_ultimoAjuste.clear(); // a new font: fit again
    atualizar();
}

int CustomBottomAppBar::larguraNecessaria(int fonte, int pontosPequenas) const
{
    QFont negrito = font();
    negrito.setBold(true);
    negrito.setPixelSize(fonte);
    const QFontMetrics fm(negrito);
    QFont pequena = font();
    pequena.setBold(true);
    pequena.setPointSize(pontosPequenas);
    const QFontMetrics fp(pequena);
    // A label is as wide as its text; a couple of pixels each for rounding.
    const auto texto = [&fm](const QString &t) { return fm.horizontalAdvance(t) + 2; };
    const int botao = texto(m_botao->text()) + 2 * (preenchimentoBotao + bordaBotao);
    const int pequenas = qMax(fp.horizontalAdvance(m_linhaApp->text()), fp.horizontalAdvance(m_linhaEquip->text())) + 2;
    const QMargins m = m_central->contentsMargins();
    const int central =
        m_central->isHidden() ? 0 : fp.horizontalAdvance(m_central->text()) + 2 + m.left() + m.right();
    return margemEsquerda + m_ancoraDica->width() + botao + antesDoStatus + texto(m_rotuloStatusFixo->text())
           + depoisDoStatus + texto(m_status->text()) + texto(m_serial->text()) + central
           + texto(m_tensao->text()) + pequenas + margemDireita;
}

QSize CustomBottomAppBar::minimumSizeHint() const
{
    // The row at its smallest texts: the bar never asks for more than that.
    return {larguraNecessaria(qMin(m_fonte, fonteMinima), pontosReduzidos), height()};
}

void CustomBottomAppBar::escolherFonte()
{
    // A hidden bar's width may be stale (or not laid out yet): assume there is
    // room, and fit again when it shows.
    const int largura = isVisible() ? width() : QWIDGETSIZE_MAX;
    int fonte = m_fonte;
    int pontos = 11;
    // First the small lines shrink, then the row's texts a pixel at a time.
    while (larguraNecessaria(fonte, pontos) > largura && fonte > fonteMinima) {
        if (pontos > pontosReduzidos)
            pontos = pontosReduzidos;
        else
            --fonte;
    }
    m_fonteAtual = fonte;
    m_pontosPequenas = pontos;
}

void CustomBottomAppBar::aplicarTamanhos()
{
    const QString negrito = QStringLiteral("font-weight: bold; font-size: %1px;").arg(m_fonteAtual);
    estilo(m_rotuloStatusFixo, negrito);
    const bool aoVivo = !m_p.dadosAoVivo || m_p.dadosAoVivo();
    const QString equipamento = aoVivo ? negrito : negrito + QStringLiteral(" color: #9A9A9A;");
    estilo(m_serial, equipamento);
    estilo(m_tensao, equipamento);
    const QString pequena = QStringLiteral("color: grey; font-weight: bold; font-size: %1pt;").arg(m_pontosPequenas);
    estilo(m_linhaApp, pequena);
    estilo(m_linhaEquip, pequena);
    m_central->definirPontos(m_pontosPequenas);
    const QColor geral = QColor::fromRgba(globlalParametros::corGeral());
    const QColor corBotao = m_p.corTextoBotao ? m_p.corTextoBotao() : geral;
    m_botao->definirMarca(corBotao, bordaBotao + 1, 5);
    estilo(m_botao, QStringLiteral("QPushButton { background: white; border: %1px solid %2; border-radius: 6px;"
                                   " padding: 0px %3px; color: %4; font-weight: bold; font-size: %5px; }")
                        .arg(bordaBotao)
                        .arg(geral.name())
                        .arg(preenchimentoBotao)
                        .arg(corBotao.name())
                        .arg(m_fonteAtual));
    const QColor corStatus = m_p.corStatus ? m_p.corStatus() : QColor(Qt::black);
    estilo(m_status,
        QStringLiteral("font-weight: bold; font-size: %1px; color: %2;").arg(m_fonteAtual).arg(corStatus.name()));
}

void CustomBottomAppBar::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    escolherFonte();
    aplicarTamanhos();
}

void CustomBottomAppBar::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    escolherFonte();
    aplicarTamanhos();
}

namespace {
// Built once: the lines are formatted on every refresh.
const QLocale &localeUs()
{
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    return us;
}

QString horaMinuto(const QDateTime &agora)
{
    return localeUs().toString(agora, QStringLiteral("HH:mm"));
}
} // namespace

QString CustomBottomAppBar::textoLinhaApp(const QDateTime &agora)
{
    const QLocale &us = localeUs();
    return QStringLiteral("    | app: ") + versaoApp + QStringLiteral(" |") + us.toString(agora, QStringLiteral("dd-MM-yy"))
           + QStringLiteral(" ");
}

QString CustomBottomAppBar::textoLinhaEquip(const QDateTime &agora)
{
    return linhaEquipComHora(horaMinuto(agora));
}

QString CustomBottomAppBar::linhaEquipComHora(const QString &hora)
{
    return QStringLiteral("    | ") + textoEquipamento::codigoStatus() + QStringLiteral(" | vse: ")
           + textoEquipamento::versaoSoftware() + QStringLiteral(" |") + hora + QStringLiteral(" ");
}

void CustomBottomAppBar::_acertarRelogio()
{
    // The bar is refreshed on every chunk, 10 to 20 times a second, and the
    // lines only show the minute: reading the local time (on Linux a look at
    // the time zone file each time) and formatting it twice cost more than the
    // rest of the refresh. Minutes turn together in UTC and in local time.
    const qint64 minuto = QDateTime::currentMSecsSinceEpoch() / 60000;
    if (minuto == m_minutoMostrado)
        return;
    m_minutoMostrado = minuto;
    const QDateTime agora = QDateTime::currentDateTime();
    m_textoLinhaApp = textoLinhaApp(agora);
    m_hora = horaMinuto(agora);
}

void CustomBottomAppBar::atualizar()
{
    m_botao->setText(m_p.textoBotao ? m_p.textoBotao() : QString());
    m_status->setText(m_p.textoStatus ? m_p.textoStatus() : QString());
    m_serial->setText(QStringLiteral("   ") + tr_(QStringLiteral("serial:")) + QStringLiteral(" ") + textoEquipamento::serial());
    m_tensao->setText(QStringLiteral(" ") + textoEquipamento::tensao() + QStringLiteral(" V"));
    _acertarRelogio();
    m_linhaApp->setText(m_textoLinhaApp);
    m_linhaEquip->setText(linhaEquipComHora(m_hora));
    // The texts (status, serial) may have grown: fit them again. Fitting
    // measures every text, and the bar is refreshed on every received chunk:
    // only when a text, a colour or the room changed.
    const QColor corBotao = m_p.corTextoBotao ? m_p.corTextoBotao() : QColor();
    const QColor corStatus = m_p.corStatus ? m_p.corStatus() : QColor();
    const QString ajuste = QStringList{m_botao->text(), m_status->text(), m_serial->text(), m_tensao->text(),
                                       m_linhaApp->text(), m_linhaEquip->text(), m_rotuloStatusFixo->text(),
                                       m_central->isHidden() ? QString() : m_central->text(),
                                       corBotao.name(QColor::HexArgb), corStatus.name(QColor::HexArgb),
                                       QString::number(isVisible() ? width() : -1),
                                       (!m_p.dadosAoVivo || m_p.dadosAoVivo()) ? QStringLiteral("1") : QStringLiteral("0")}
                               .join(QChar(0x1F));
    if (ajuste == m_ultimoAjuste)
        return;
    m_ultimoAjuste = ajuste;
    escolherFonte();
    aplicarTamanhos();
}

void CustomBottomAppBar::mostrarDica()
{
    // Drawn over the screen the bar belongs to (above the bar, it would not
    // fit inside it), so it goes with that screen.
    if (!m_dica)
        m_dica = new BalaoDica(m_ancoraDica, parentWidget() ? parentWidget() : this);
    m_dica->mostrar(m_textoDica);
}
