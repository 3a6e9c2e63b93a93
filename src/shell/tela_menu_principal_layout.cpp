// The menu's layout and its redraw: top bar, the carousel in its frame, the
// indicator, and the menu's own status bar with the connect button.
#include "shell/tela_menu_principal.h"

#include "link/sessao_link.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "link/ad_serial_com.h"
#include "link/globais_equip.h"
#include "shell/carrossel_menu.h"
#include "shell/telas_registradas.h"
#include "barras/class_appbar.h"
#include "barras/custom_bottom_app_bar.h"
#include "barras/estado_conexao.h"
#include "ui/faixa_aviso.h"
#include "ui/foco_teclado.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Redraws run on every received chunk: restyle only what changed.
void estilo(QWidget *w, const QString &folha)
{
    // Comparing the text first means a redraw that produces the same sheet does not call
    // setStyleSheet, which would otherwise restyle the widget each time.
    if (w->styleSheet() != folha)
        w->setStyleSheet(folha);
}
} // namespace

// Builds the widget tree once. The screen is a column holding the top bar, the banner, the white
// page and the status bar. The page holds the bordered frame with the carousel, a gap, the
// indicator and a bottom spacer. The method ends by chaining the tab order and applying the
// window-dependent sizes. m_corMenu must already hold its colour, because both the frame border
// and the indicator read it here.
void Telamenuprincipal::_montarLayout()
{
    // Passing this makes the column the screen's own layout. Zero margins and spacing let the bars
    // touch the window edges and each other.
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    m_appbar = new ClassAppbar(Tela::menu, QStringLiteral("menu"), [] {}, false, false);
    coluna->addWidget(m_appbar);
    m_faixaLink = new FaixaAviso;
    coluna->addWidget(m_faixaLink);

    m_pagina = new QWidget;
    m_pagina->setObjectName(QStringLiteral("pagina"));
    m_pagina->setAttribute(Qt::WA_StyledBackground);
    // The object-name selector keeps the white background on this widget only and off its
    // children. WA_StyledBackground is what makes a plain QWidget paint a stylesheet background at
    // all.
    m_pagina->setStyleSheet(QStringLiteral("#pagina { background: white; }"));
    m_colunaPagina = new QVBoxLayout(m_pagina);
    m_moldura = new QWidget;
    m_moldura->setObjectName(QStringLiteral("moldura"));
    m_moldura->setAttribute(Qt::WA_StyledBackground);
    m_moldura->setStyleSheet(QStringLiteral("#moldura { background: white; border: 1px solid %1; }").arg(m_corMenu.name()));
    m_colunaPagina->addWidget(m_moldura);
    m_colunaMoldura = new QVBoxLayout(m_moldura);
    m_colunaMoldura->setSpacing(0);
    m_carrossel = new Carrossel;
    m_carrossel->setObjectName(QStringLiteral("carrossel"));
    // Cards are added in cartoesMenu() order, so carousel index i is card i of that list;
    // _atualizarEstado relies on this when it retitles cards by index. Fixed titles are used as
    // they are, and every other title goes through tr_.
    const QList<CartaoMenu> &cartoes = cartoesMenu();
    for (const CartaoMenu &c : cartoes)
        m_carrossel->adicionar(new Btinicio(c.tituloFixo ? c.chaveTitulo : tr_(c.chaveTitulo), c.imagem));
    connect(m_carrossel, &Carrossel::cartaoPressionado, this, &Telamenuprincipal::_navegarPadrao);
    // Stretch 1 gives the carousel all of the frame's spare height, so the indicator and spacer
    // keep their natural sizes.
    m_colunaMoldura->addWidget(m_carrossel, 1);
    m_colunaMoldura->addSpacing(10);
    m_indicador = new IndicatorCarousel(m_carrossel, int(cartoes.size()), m_corMenu);
    // Each change of the centred card stores its index, moves the indicator's mark and redraws the
    // screen.
    connect(m_carrossel, &Carrossel::centroMudou, this, [this](int i) {
        m_indiceCentral = i;
        m_indicador->definirCentro(i);
        _atualizarEstado();
    });
    m_colunaMoldura->addWidget(m_indicador);
    // This 10-pixel spacer under the indicator is hidden by _aplicarTamanhos on short windows.
    m_espacoFinal = new QWidget;
    m_espacoFinal->setFixedHeight(10);
    m_colunaMoldura->addWidget(m_espacoFinal);
    // The page takes the stretch, so the top bar and status bar keep their own heights.
    coluna->addWidget(m_pagina, 1);

    // The menu's own status bar, with the connect button docked at its start.
    m_barra = new QWidget;
    m_barra->setObjectName(QStringLiteral("barraMenu"));
    m_barra->setAttribute(Qt::WA_StyledBackground);
    m_barra->setStyleSheet(QStringLiteral("#barraMenu { background: white; }"));
    auto *linha = new QHBoxLayout(m_barra);
    linha->setContentsMargins(10, 0, 10, 0);
    linha->setSpacing(0);
    auto *doca = new QWidget;
    // The minimum width reserves the bar's start for the button, whatever length its label has.
    doca->setMinimumWidth(170);
    auto *linhaDoca = new QHBoxLayout(doca);
    linhaDoca->setContentsMargins(0, 0, 10, 0);
    linhaDoca->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_botaoConectar = new BotaoTeclado<QPushButton>;
    m_botaoConectar->setObjectName(QStringLiteral("botaoConectar"));
    m_botaoConectar->setCursor(Qt::PointingHandCursor);
    // Redrawing right after the toggle updates the button's text and colour without waiting for
    // the next redraw.
    connect(m_botaoConectar, &QPushButton::clicked, this, [this] {
        _conectaDesconecta();
        _atualizarEstado();
    });
    linhaDoca->addWidget(m_botaoConectar);
    linha->addWidget(doca);
    m_rotuloStatusFixo = new QLabel;
    linha->addWidget(m_rotuloStatusFixo);
    linha->addSpacing(5);
    // Same information as every test screen's status bar.
    const CustomBottomAppBar::RotulosEquipamento r = CustomBottomAppBar::montarRotulosEquipamento(linha);
    m_status = r.status;
    m_serial = r.serial;
    m_tensao = r.tensao;
    m_linhaApp = r.linhaApp;
    m_linhaEquip = r.linhaEquip;
    for (QLabel *l : {m_linhaApp, m_linhaEquip})
        l->setStyleSheet(QStringLiteral("color: grey; font-weight: bold; font-size: 11pt;"));
    for (QLabel *l : {m_rotuloStatusFixo, m_serial})
        l->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
    m_tensao->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    coluna->addWidget(m_barra);

    // Tab follows the layout: the top bar, the centre card, the arrows and
    // dots, then the status bar's connect button.
    QList<QWidget *> ordem = m_appbar->controlesEmOrdem();
    // Every card goes into the tab chain in carousel order, not only the centred one.
    for (int i = 0; i < m_carrossel->quantidade(); ++i)
        ordem << m_carrossel->cartao(i);
    ordem << m_indicador->controlesEmOrdem() << m_botaoConectar;
    // Consecutive pairs are chained; with fewer than two widgets the loop does nothing.
    for (int i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    _aplicarTamanhos();
}

// Sizes follow the window height, with 720 used while the window has no height yet. Heights under
// 450 count as low and get tighter margins. For example, h = 400 gives page margins 5, frame
// margins 2, carousel margins 8,1,8,0, a hidden spacer and a 55-pixel bar. At exactly 450 the
// margins are the normal ones, but the spacer is hidden and the bar is 55.
void Telamenuprincipal::_aplicarTamanhos()
{
    const int h = window()->height() > 0 ? window()->height() : 720;
    const bool baixa = h < 450;
    m_appbar->definirAlturaJanela(h);
    // The banner font is h/45 clamped to 13..18. So 720 gives 16, 400 gives 8 and then 13, and
    // 1080 gives 24 and then 18.
    m_faixaLink->definirTamanhoFonte(std::clamp(h / 45, 13, 18));
    m_colunaPagina->setContentsMargins(baixa ? 5 : 10, baixa ? 5 : 10, baixa ? 5 : 10, baixa ? 5 : 10);
    const int interna = baixa ? 2 : 10;
    m_colunaMoldura->setContentsMargins(interna, interna, interna, interna);
    m_carrossel->setContentsMargins(baixa ? 8 : 10, baixa ? 1 : 20, baixa ? 8 : 10, 0);
    m_carrossel->definirGeometria(h, heightCarousel());
    m_espacoFinal->setVisible(h > 450);
    m_barra->setFixedHeight(h > 450 ? 58 : 55);
    // An 800-wide window cannot hold the bar's texts at full size.
    m_fonteBarra = window()->width() < 1000 ? 15 : 18;
    const QString negrito = QStringLiteral("font-weight: bold; font-size: %1px;").arg(m_fonteBarra);
    m_rotuloStatusFixo->setStyleSheet(negrito);
    m_serial->setStyleSheet(negrito);
    m_tensao->setStyleSheet(QStringLiteral("font-weight: bold; font-size: %1px;").arg(m_fonteBarra - 2));
    const QString pequena = QStringLiteral("color: grey; font-weight: bold; font-size: %1pt;").arg(m_fonteBarra < 18 ? 9 : 11);
    m_linhaApp->setStyleSheet(pequena);
    m_linhaEquip->setStyleSheet(pequena);
    // The button and status label are styled in _atualizarEstado, so a redraw is needed for them
    // to take the new m_fonteBarra.
    _atualizarEstado();
}

void Telamenuprincipal::resizeEvent(QResizeEvent *e)
{
    // The base handler runs first so the widget has its new size before the sizes are reapplied.
    QWidget::resizeEvent(e);
    _aplicarTamanhos();
}

void Telamenuprincipal::_atualizarEstado()
{
    // The first redraws come before the link exists (initialisation order).
    if (!m_sessao)
        return;
    m_estadoVisto = m_sessao->estado();
    m_appbar->atualizar();
    // The banner takes its height from the carousel's.
    const bool faixaAntes = !m_faixaLink->isHidden();
    m_faixaLink->definir(estadoConexao::textoFaixa(*m_sessao));
    // When the banner appears or disappears, the sizes are recomputed. That call ends with its own
    // _atualizarEstado, which finishes this redraw, so the outer call returns here to avoid doing
    // the rest twice.
    if (faixaAntes != !m_faixaLink->isHidden()) {
        _aplicarTamanhos();
        return;
    }
    m_indicador->atualizarTextos();
    const QList<CartaoMenu> &cartoes = cartoesMenu();
    // Only cards without a fixed title are retitled, so a change of language reaches them.
    for (int i = 0; i < cartoes.size(); ++i) {
        if (!cartoes[i].tituloFixo)
            m_carrossel->cartao(i)->definirTitulo(tr_(cartoes[i].chaveTitulo));
    }
    const QColor corBotao = _corTextConect();
    m_botaoConectar->setText(_buttonConect());
    // The focus mark inside the 3-pixel border, in the label's colour.
    m_botaoConectar->definirMarca(corBotao, 4, 7);
    estilo(m_botaoConectar, QStringLiteral("QPushButton { background: white; color: %1; border: 3px solid %1;"
                                           " border-radius: 10px; font-weight: bold; font-size: %2px;"
                                           " padding: 4px 14px; }")
                                .arg(corBotao.name())
                                .arg(m_fonteBarra + 2));
    m_rotuloStatusFixo->setText(tr_(QStringLiteral("status")));
    m_status->setText(_textStatus());
    estilo(m_status, QStringLiteral("font-weight: bold; font-size: %1px; color: %2;").arg(m_fonteBarra).arg(_corStatus().name()));
    m_serial->setText(QStringLiteral("   ") + tr_(QStringLiteral("serial:")) + QStringLiteral(" ") + serialEquip);
    m_tensao->setText(QStringLiteral(" ") + tensaoEquip + QStringLiteral(" V  "));
    _atualizarRelogio();
}
