/*
 * Lays out the countdown row from left to right: the clock icon, the time, the progress text, the
 * bar that takes the remaining width, and then any switches added later. definir updates the text,
 * the time and the bar's target. aplicarTamanhos resizes the texts, the icon and the switches. It
 * stores the size in m_fonte, so a switch added afterwards gets the same size, and a call that
 * repeats the stored size does nothing.
 */
#include "screens_nox/framework/linha_contagem.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "ui/atualizacao_barata.h"
#include "ui/barra_progresso_animada.h"
#include "ui/chave_alternancia.h"
#include "ui/icones.h"

#include <QHBoxLayout>
#include <QLabel>

LinhaContagem::LinhaContagem(int duracao, int animacaoMs, QWidget *parent) : QWidget(parent)
{
    m_linha = new QHBoxLayout(this);
    m_linha->setContentsMargins(0, 0, 0, 0);
    m_linha->setSpacing(12);

    m_icone = new QLabel;
    m_icone->setPixmap(icones::pixmap(icones::Tipo::relogio, 18, Qt::white));
    m_tempo = new QLabel;
    m_tempo->setObjectName(QStringLiteral("tempoContagem"));
    // Each second repaints the time only.
    LarguraReservada::reservar(m_tempo);
    m_texto = new QLabel(QStringLiteral(" "));
    m_texto->setObjectName(QStringLiteral("textoLeituraTempo"));
    for (QLabel *l : {m_tempo, m_texto})
        definirCorTexto(l, Qt::white);
    // The icon and the time start hidden and are shown only once a time is given.
    m_icone->hide();
    m_tempo->hide();

    m_barra = new BarraProgressoAnimada(duracao, animacaoMs);
    m_barra->setObjectName(QStringLiteral("progressoLeitura"));
    m_barra->setAccessibleName(tr_(QStringLiteral("emleitura")));

    m_linha->addWidget(m_icone);
    m_linha->addWidget(m_tempo);
    m_linha->addWidget(m_texto);
    // Stretch 1 gives the bar whatever width the labels and switches leave.
    m_linha->addWidget(m_barra, 1);
}

ChaveAlternancia *LinhaContagem::adicionarChave(const QString &rotulo, const QColor &corLigada)
{
    auto *chave = new ChaveAlternancia(rotulo, corLigada, QColor::fromRgba(cores::naoJulgado));
    definirCorTexto(chave, Qt::white);
    // An m_fonte of 0 means no size has been applied yet, so the switch keeps its default font
    // until aplicarTamanhos runs.
    if (m_fonte > 0)
        definirFonte(chave, m_fonte, true);
    m_chaves.append(chave);
    m_linha->addWidget(chave);
    return chave;
}

void LinhaContagem::definir(const QString &texto, const QString &tempo, int decorrido)
{
    definirTexto(m_texto, texto);
    definirTempoComIcone(m_icone, m_tempo, tempo);
    m_barra->definirAlvo(decorrido);
}

void LinhaContagem::aplicarTamanhos(int fonte)
{
    // A repeated size redoes nothing, not even the icon's pixmap.
    if (fonte == m_fonte)
        return;
    m_fonte = fonte;
    definirFonte(m_texto, fonte, true);
    definirFonte(m_tempo, fonte, true);
    // The icon is 6 larger than the font: font 12 gives 18, the same size the constructor starts
    // with.
    m_icone->setPixmap(icones::pixmap(icones::Tipo::relogio, fonte + 6, Qt::white));
    for (ChaveAlternancia *c : m_chaves) {
        definirFonte(c, fonte, true);
        // The layout reads the switch's size hint again, now that its font has changed.
        c->updateGeometry();
    }
}
