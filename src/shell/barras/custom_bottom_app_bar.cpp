/*
 * Builds the white bar at the bottom of the window: a connect button, a fixed "Status:" label with
 * the status text, the serial, the voltage and two small grey lines (app version with the date,
 * equipment status and software version with the time). The optional callbacks in m_p supply the
 * button's text, text colour and action and the status's text and colour; atualizar reads them on
 * every call, falling back to the general colour, black or empty text. definirAlturaJanela sets
 * the font size and bar height, then restyles and refreshes; the constructor calls it once with
 * 720. Equipment texts come from textoEquipamento on every refresh.
 */
#include "shell/barras/custom_bottom_app_bar.h"

#include "comum/tema.h"
#include "shell/barras/texto_equipamento.h"
#include "shell/barras/versao_app.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// Redraws run on every received chunk: restyle only what changed.
void estilo(QWidget *w, const QString &folha)
{
    // Comparing first skips the re-polish that a setStyleSheet call causes even when the sheet
    // text is the same.
    if (w->styleSheet() != folha)
        w->setStyleSheet(folha);
}
} // namespace

CustomBottomAppBar::CustomBottomAppBar(Provedores provedores, const QString &textoDica, QWidget *parent)
    : QWidget(parent), m_p(std::move(provedores)), m_textoDica(textoDica)
{
    // The object name is what the selector below matches, so the white background applies to the
    // bar alone and not to its child labels.
    setObjectName(QStringLiteral("CustomBottomAppBar"));
    // A plain QWidget paints no stylesheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CustomBottomAppBar { background: white; }"));

    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 8, 0);
    linha->setSpacing(0);
    linha->addSpacing(20);
    // The hint bubble hangs from this invisible anchor; no screen asks for it today.
    m_ancoraDica = new QWidget;
    // One pixel is enough: the anchor only has to hold a position in the layout for mapToGlobal in
    // mostrarDica.
    m_ancoraDica->setFixedSize(1, 1);
    linha->addWidget(m_ancoraDica);

    m_botao = new QPushButton;
    m_botao->setObjectName(QStringLiteral("botaoConectar"));
    m_botao->setCursor(Qt::PointingHandCursor);
    connect(m_botao, &QPushButton::clicked, this, [this] {
        // The action is optional; calling an empty std::function would throw, so an unset provider
        // makes the click do nothing.
        if (m_p.acaoConectar)
            m_p.acaoConectar();
    });
    linha->addWidget(m_botao);
    linha->addSpacing(20);
    m_rotuloStatusFixo = new QLabel(QStringLiteral("Status:"));
    linha->addWidget(m_rotuloStatusFixo);
    linha->addSpacing(10);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("status"));
    linha->addWidget(m_status);
    m_serial = new QLabel;
    m_serial->setObjectName(QStringLiteral("serial"));
    linha->addWidget(m_serial);
    // The stretch pushes the voltage and the two small lines to the right edge.
    linha->addStretch(1);
    m_tensao = new QLabel;
    m_tensao->setObjectName(QStringLiteral("tensao"));
    linha->addWidget(m_tensao);

    // Stretches above and below centre the two small lines vertically within the bar's height.
    auto *pequenas = new QVBoxLayout;
    pequenas->setSpacing(0);
    pequenas->addStretch(1);
    m_linhaApp = new QLabel;
    m_linhaEquip = new QLabel;
    for (QLabel *l : {m_linhaApp, m_linhaEquip}) {
        l->setStyleSheet(QStringLiteral("color: grey; font-weight: bold; font-size: 11pt;"));
        pequenas->addWidget(l);
    }
    pequenas->addStretch(1);
    linha->addLayout(pequenas);

    // 720 is the starting window height until the owner reports the real one.
    definirAlturaJanela(720);
}

void CustomBottomAppBar::definirAlturaJanela(int alturaJanela)
{
    // The font size must be set first: aplicarTamanhos and atualizar both build their style sheets
    // from m_fonte.
    m_fonte = fontePara(alturaJanela);
    setFixedHeight(alturaPara(alturaJanela));
    aplicarTamanhos();
    atualizar();
}

void CustomBottomAppBar::aplicarTamanhos()
{
    // The button and status labels are left out here because atualizar styles them together with
    // their colours.
    const QString negrito = QStringLiteral("font-weight: bold; font-size: %1px;").arg(m_fonte);
    m_rotuloStatusFixo->setStyleSheet(negrito);
    m_serial->setStyleSheet(negrito);
    m_tensao->setStyleSheet(negrito);
}

QString CustomBottomAppBar::textoLinhaApp(const QDateTime &agora)
{
    // A fixed US English locale keeps the formatted date independent of the system locale.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("    | app: ") + versaoApp + QStringLiteral(" |") + us.toString(agora, QStringLiteral("dd-MM-yy"))
           + QStringLiteral(" ");
}

QString CustomBottomAppBar::textoLinhaEquip(const QDateTime &agora)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("    | ") + textoEquipamento::codigoStatus() + QStringLiteral(" | vse: ")
           + textoEquipamento::versaoSoftware() + QStringLiteral(" |") + us.toString(agora, QStringLiteral("HH:mm"))
           + QStringLiteral(" ");
}

void CustomBottomAppBar::atualizar()
{
    // The general colour is read on every refresh, so both the button border and the default
    // button text follow its current value.
    const QColor geral = QColor::fromRgba(globlalParametros::corGeral());
    const QColor corBotao = m_p.corTextoBotao ? m_p.corTextoBotao() : geral;
    m_botao->setText(m_p.textoBotao ? m_p.textoBotao() : QString());
    estilo(m_botao, QStringLiteral("QPushButton { background: white; border: 2px solid %1; border-radius: 6px;"
                                          " padding: 0px 8px; color: %2; font-weight: bold; font-size: %3px; }")
                               .arg(geral.name(), corBotao.name())
                               .arg(m_fonte));
    // Black is used when no status colour provider is set.
    const QColor corStatus = m_p.corStatus ? m_p.corStatus() : QColor(Qt::black);
    m_status->setText(m_p.textoStatus ? m_p.textoStatus() : QString());
    estilo(m_status,
        QStringLiteral("font-weight: bold; font-size: %1px; color: %2;").arg(m_fonte).arg(corStatus.name()));
    m_serial->setText(QStringLiteral("   Serial: ") + textoEquipamento::serial());
    m_tensao->setText(QStringLiteral(" ") + textoEquipamento::tensao() + QStringLiteral(" V"));
    // One timestamp feeds both lines, so the date and the time always come from the same instant.
    const QDateTime agora = QDateTime::currentDateTime();
    m_linhaApp->setText(textoLinhaApp(agora));
    m_linhaEquip->setText(textoLinhaEquip(agora));
}

void CustomBottomAppBar::mostrarDica()
{
    // The hint appears 10 px above the anchor, in global coordinates because QToolTip positions on
    // screen.
    QToolTip::showText(m_ancoraDica->mapToGlobal(QPoint(0, -10)), m_textoDica, m_ancoraDica);
}
