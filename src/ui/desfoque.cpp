/*
 * Blurs an image by halving it, then running three horizontal and vertical box passes with a
 * radius derived from sigma. Each pass keeps a running sum over a copy of one row or column, so
 * its cost per pixel does not grow with the radius.
 */
#include "ui/desfoque.h"

#include <QtMath>
#include <vector>

namespace {
// One running-sum box pass along rows (horizontal) or columns of a
// premultiplied ARGB image.
void caixa(QImage &img, int raio, bool horizontal)
{
    const int w = img.width();
    const int h = img.height();
    const int linhas = horizontal ? h : w;
    const int comprimento = horizontal ? w : h;
    const int janela = 2 * raio + 1;
    std::vector<QRgb> copia(static_cast<std::size_t>(comprimento));
    for (int l = 0; l < linhas; ++l) {
        auto pixel = [&](int i) -> QRgb & {
            return horizontal ? reinterpret_cast<QRgb *>(img.scanLine(l))[i]
                              : reinterpret_cast<QRgb *>(img.scanLine(i))[l];
        };
        for (int i = 0; i < comprimento; ++i)
            copia[std::size_t(i)] = pixel(i);
        // Indices past either end read the edge pixel, so borders are not darkened by missing
        // neighbours.
        auto em = [&](int i) { return copia[std::size_t(qBound(0, i, comprimento - 1))]; };
        int a = 0, r = 0, g = 0, b = 0;
        for (int i = -raio; i <= raio; ++i) {
            const QRgb c = em(i);
            a += qAlpha(c), r += qRed(c), g += qGreen(c), b += qBlue(c);
        }
        for (int i = 0; i < comprimento; ++i) {
            // The pixel takes its window's mean before the window slides one place.
            pixel(i) = qRgba(r / janela, g / janela, b / janela, a / janela);
            const QRgb sai = em(i - raio);
            const QRgb entra = em(i + raio + 1);
            a += qAlpha(entra) - qAlpha(sai);
            r += qRed(entra) - qRed(sai);
            g += qGreen(entra) - qGreen(sai);
            b += qBlue(entra) - qBlue(sai);
        }
    }
}
} // namespace

QImage desfocar(const QImage &imagem, qreal sigma)
{
    if (imagem.isNull())
        return {};
    QImage img = imagem.scaled(qMax(1, imagem.width() / 2), qMax(1, imagem.height() / 2), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three box passes of width w approach a Gaussian of variance 3(w²-1)/12.
    const qreal s = sigma / 2.0;
    // Sigma is halved along with the image. Radius r gives a window of 2r+1, chosen so that
    // 3(w²-1)/12 is close to s². Sigma 8 gives s=4 and (√65-1)/2≈3.53, so r=4.
    const int raio = qMax(1, qRound((qSqrt(4.0 * s * s + 1.0) - 1.0) / 2.0));
    for (int passo = 0; passo < 3; ++passo) {
        caixa(img, raio, true);
        caixa(img, raio, false);
    }
    return img;
}
