#pragma once
#include <QImage>

// A Gaussian-looking blur of `imagem` with the given sigma in pixels, made of
// three box passes each way on a half-size copy: what a dialog shows of the
// screen behind it needs to look soft, not to be exact, and must stay cheap.
// The result has half the size of the source; draw it scaled back up.
QImage desfocar(const QImage &imagem, qreal sigma);
