#pragma once
// A redraw runs on every received chunk: touch a widget only when what it
// shows really changes, so Qt repaints (and re-lays out) nothing needlessly.
#include "ui/largura_reservada.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

// True when the text changed. A label whose width is reserved
// (LarguraReservada) is only repainted, or widened once for a wider text.
inline bool definirTexto(QLabel *rotulo, const QString &texto)
{
    if (rotulo->text() == texto)
        return false;
    if (LarguraReservada *reserva = LarguraReservada::de(rotulo))
        reserva->acomodar(texto);
    rotulo->setText(texto);
    return true;
}

// What a screen reader says for a reading: its label, value and unit as one
// name ("NH3 lido: 12.5 ppm"), the empty parts left out. Callers set it when
// the value changed, so a redraw with the same reading costs nothing.
inline QString nomeLeitura(const QString &rotulo, const QString &valor, const QString &unidade = QString())
{
    QString nome;
    for (const QString &parte : {rotulo, valor, unidade}) {
        const QString t = parte.simplified();
        if (t.isEmpty())
            continue;
        if (!nome.isEmpty())
            nome += QLatin1Char(' ');
        nome += t;
    }
    return nome;
}

// A reading's value label: its text and, only when that changed, the name a
// screen reader says for it. True when the text changed.
inline bool definirLeitura(QLabel *valor, const QString &texto, const QString &rotulo,
                           const QString &unidade = QString())
{
    if (!definirTexto(valor, texto))
        return false;
    valor->setAccessibleName(nomeLeitura(rotulo, texto, unidade));
    return true;
}

// A value that changes often, on a plain panel: the label paints the panel's
// colour under its text itself, so a new value repaints the label alone, not
// the panel (and its rounded border) under it.
inline void cobrirFundo(QWidget *w, const QColor &fundo)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fundo);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

inline void definirCorTexto(QWidget *w, const QColor &cor)
{
    if (w->palette().color(QPalette::WindowText) == cor && w->palette().color(QPalette::ButtonText) == cor)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::ButtonText, cor);
    p.setColor(QPalette::Text, cor);
    w->setPalette(p);
}

inline void definirFonte(QWidget *w, int pontos, bool negrito = false)
{
    QFont f = w->font();
    if (f.pointSize() == pontos && f.bold() == negrito)
        return;
    f.setPointSize(pontos);
    f.setBold(negrito);
    w->setFont(f);
}

// A time beside its icon (a countdown's clock): both shown while there is a
// time, both hidden while there is none, the text set only when it changes.
inline void definirTempoComIcone(QLabel *icone, QLabel *tempo, const QString &texto)
{
    const bool comTempo = !texto.isEmpty();
    if (comTempo)
        definirTexto(tempo, texto);
    if (tempo->isHidden() == comTempo) {
        icone->setVisible(comTempo);
        tempo->setVisible(comTempo);
    }
}
