#pragma once
#include <QColor>
#include <QIcon>
#include <QPixmap>

// The bars' and dialogs' icons, drawn in code so they take any colour and size
// and stay sharp at every display scale.
namespace icones {

enum class Tipo {
    erro,        // circle with an exclamation mark
    info,        // circle with an "i"
    engrenagem,  // settings
    voltar,      // arrow to the left
    documento,   // procedure document
    relatorios,  // list of saved reports
    ajuda,       // chat bubble
    video,       // play button
    setaEsquerda,
    setaDireita,
    fechar,      // cross
    relogio,     // a countdown's stopwatch
    toque,       // a finger tapping: the chart's double-tap hint
    ampulheta,   // hourglass: waiting
    lupa,        // magnifier: a search field
};

QPixmap pixmap(Tipo tipo, int tamanho, const QColor &cor, qreal escala = 2.0);
QIcon icone(Tipo tipo, int tamanho, const QColor &cor);

} // namespace icones
