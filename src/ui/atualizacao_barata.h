#pragma once
// A redraw runs on every received chunk: touch a widget only when what it
// shows really changes, so Qt repaints (and re-lays out) nothing needlessly.
#include <QColor>
#include <QLabel>
#include <QPalette>

inline void definirTexto(QLabel *rotulo, const QString &texto)
{
    if (rotulo->text() != texto)
        rotulo->setText(texto);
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
