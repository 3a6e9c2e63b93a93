#pragma once
// The few icons of the NOx probe screen that the bars' set lacks, drawn in code.
#include <QColor>
#include <QPixmap>

namespace icones_sonda {

QPixmap relogio(int tamanho, const QColor &cor);    // countdown
QPixmap toque(int tamanho, const QColor &cor);      // double-tap hint
QPixmap ampulheta(int tamanho, const QColor &cor);  // waiting dialog

} // namespace icones_sonda
