#pragma once
// A report page's drawing tools: the A4 geometry, elements stacked down the
// content area (each with its height and its drawing), text blocks, label
// rows, gaps, the frame with the watermark, images and the bordered table.
// Drawing happens in device units of a 720 dpi page; sizes are in points.
#include "comum/i_report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPaintDevice>
#include <QRectF>
#include <algorithm>
#include <functional>

namespace paginaPdf {

// Page geometry in points.
constexpr double kLarguraPagina = 595.28;
constexpr double kAlturaPagina = 841.89;
constexpr double kMargem = 15;   // page edge to frame
constexpr double kRecuo = 30;    // frame to content
// Drawing happens in device units of a 720 dpi page (ten per point): text
// is laid out with fine advances instead of whole points.
constexpr int kResolucao = 720;
constexpr double kK = kResolucao / 72.0;
constexpr double kTamanhoPadrao = 12;
constexpr double kPadCelula = 5; // a table cell's text to its border

inline QRectF dispositivo(const QRectF &pts)
{
    return QRectF(pts.x() * kK, pts.y() * kK, pts.width() * kK, pts.height() * kK);
}

// One element of a page: its height and how it draws itself at a given top.
struct Elemento {
    double altura = 0;
    std::function<void(double topo)> desenhar;
};

class Pagina {
public:
    Pagina(QPainter &p, QPaintDevice *d) : m_p(p), m_d(d)
    {
        m_base = QFont();
        m_base.setHintingPreference(QFont::PreferNoHinting);
        // Any letter spacing turns typographic ligatures off, so "fi" stays
        // two letters in the PDF's text and a search for a word finds it.
        m_base.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
        const double x = kMargem + kRecuo;
        m_conteudo = QRectF(x, x, kLarguraPagina - 2 * x, kAlturaPagina - 2 * x);
    }

    const QRectF &conteudo() const { return m_conteudo; }
    double largura() const { return m_conteudo.width(); }

    QFont fonte(double pt, bool negrito) const
    {
        QFont f = m_base;
        f.setPointSizeF(pt);
        f.setBold(negrito);
        return f;
    }

    // Height in points of a text wrapped to `larg` points; an empty text
    // still takes one line.
    double alturaTexto(const QString &texto, const QFont &f, double larg) const
    {
        const QFontMetricsF fm(f, m_d);
        if (texto.isEmpty())
            return fm.height() / kK;
        const QRectF r = fm.boundingRect(QRectF(0, 0, larg * kK, 1e7), Qt::TextWordWrap | Qt::AlignLeft, texto);
        return std::max(r.height(), fm.height()) / kK;
    }

    double larguraTexto(const QString &texto, const QFont &f) const
    {
        return QFontMetricsF(f, m_d).horizontalAdvance(texto) / kK;
    }

    void texto(const QRectF &pts, const QString &t, const QFont &f, Qt::Alignment a, bool recortar = false)
    {
        m_p.save();
        if (recortar)
            m_p.setClipRect(dispositivo(pts));
        m_p.setFont(f);
        m_p.setPen(Qt::black);
        m_p.drawText(dispositivo(pts), int(a) | Qt::TextWordWrap, t);
        m_p.restore();
    }

    void linha(double x1, double x2, double y, const QColor &cor)
    {
        m_p.save();
        m_p.setPen(QPen(cor, 1 * kK, Qt::SolidLine, Qt::FlatCap));
        m_p.drawLine(QPointF(x1 * kK, y * kK), QPointF(x2 * kK, y * kK));
        m_p.restore();
    }

    Elemento gap(double n)
    {
        // The white rule of a gap is meant to be invisible on paper; over the
        // watermark it would show as a cut through it, so it is not drawn.
        return espaco(n);
    }

    // The signature line: a gap whose black rule is indented from both sides.
    Elemento gapAssinatura(double n, double recuo)
    {
        return {n, [this, n, recuo](double topo) {
                    linha(m_conteudo.left() + recuo, m_conteudo.right() - recuo, topo + n / 2, Qt::black);
                }};
    }

    Elemento espaco(double n)
    {
        return {n, [](double) {}};
    }

    Elemento bloco(const QString &t, const QFont &f, Qt::Alignment a)
    {
        const double h = alturaTexto(t, f, largura());
        return {h, [this, t, f, a, h](double topo) {
                    texto(QRectF(m_conteudo.left(), topo, largura(), h), t, f, a | Qt::AlignTop);
                }};
    }

    // Label and value side by side, both at 16 points, left-aligned.
    Elemento linhaRotulo(const QString &rotulo, const QString &valor, double colunaRotulo, double larguraValor)
    {
        const QFont f = fonte(16, false);
        const double h = std::max(alturaTexto(rotulo, f, colunaRotulo), alturaTexto(valor, f, larguraValor));
        return {h, [this, rotulo, valor, f, h, colunaRotulo, larguraValor](double topo) {
                    texto(QRectF(m_conteudo.left(), topo, colunaRotulo, h), rotulo, f, Qt::AlignLeft | Qt::AlignTop);
                    texto(QRectF(m_conteudo.left() + colunaRotulo, topo, larguraValor, h), valor, f,
                          Qt::AlignLeft | Qt::AlignTop);
                }};
    }

    // The page label's word in the report's language and, when known, the
    // number of pages: "Pág 2/3".
    void definirRotuloPagina(const QString &palavra, int total)
    {
        m_palavraPagina = palavra;
        m_totalPaginas = total;
    }

    QString textoRotuloPagina(int n) const
    {
        QString t = m_palavraPagina + QLatin1Char(' ') + QString::number(n);
        if (m_totalPaginas > 0)
            t += QLatin1Char('/') + QString::number(m_totalPaginas);
        return t;
    }

    double alturaRotuloPagina() const { return alturaTexto(textoRotuloPagina(1), fonte(kTamanhoPadrao, false), 100); }

    void rotuloPagina(int n)
    {
        const double h = alturaRotuloPagina();
        texto(QRectF(m_conteudo.left(), m_conteudo.bottom() - h, largura(), h), textoRotuloPagina(n),
              fonte(kTamanhoPadrao, false), Qt::AlignRight | Qt::AlignBottom);
    }

    // The frame: the watermark covering it (centred, overflow cropped) and a
    // 1-point black border inside its edge. The same QImage on every page,
    // so the file holds it once.
    void moldura(const QImage &marca)
    {
        const QRectF quadro(kMargem, kMargem, kLarguraPagina - 2 * kMargem, kAlturaPagina - 2 * kMargem);
        if (!marca.isNull()) {
            const double s = std::max(quadro.width() / marca.width(), quadro.height() / marca.height());
            const QSizeF tam(marca.width() * s, marca.height() * s);
            const QRectF alvo(quadro.center().x() - tam.width() / 2, quadro.center().y() - tam.height() / 2,
                              tam.width(), tam.height());
            m_p.save();
            m_p.setClipRect(dispositivo(quadro));
            m_p.drawImage(dispositivo(alvo), marca);
            m_p.restore();
        }
        m_p.save();
        m_p.setPen(QPen(Qt::black, 1 * kK, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(dispositivo(quadro.adjusted(0.5, 0.5, -0.5, -0.5)));
        m_p.restore();
    }

    // A framed panel: a thin grey border over a light white veil, so text
    // inside reads clearly over the watermark.
    void caixa(const QRectF &pts)
    {
        m_p.save();
        m_p.setPen(QPen(QColor(120, 120, 120), 0.75 * kK));
        m_p.setBrush(QColor(255, 255, 255, 215));
        m_p.drawRect(dispositivo(pts));
        m_p.restore();
    }

    void desenharImagem(const QRectF &caixa, const QImage &img)
    {
        const double s = std::min(caixa.width() / img.width(), caixa.height() / img.height());
        const QSizeF tam(img.width() * s, img.height() * s);
        const QRectF alvo(caixa.center().x() - tam.width() / 2, caixa.center().y() - tam.height() / 2,
                          tam.width(), tam.height());
        m_p.save();
        m_p.setRenderHint(QPainter::SmoothPixmapTransform);
        m_p.drawImage(dispositivo(alvo), img);
        m_p.restore();
    }

    // The report table, row by row, so that a long one can go on over the
    // next page: every row as high as its tallest cell, each cell's text
    // centred with 5 points of space, 1-point black borders; a row whose
    // first cell is the header's text in bold.
    static int colunasTabela(const TabelaRelatorio &tabela)
    {
        int colunas = 0;
        for (const QStringList &l : tabela)
            colunas = std::max(colunas, int(l.size()));
        return colunas;
    }

    double alturaLinhaTabela(const QStringList &linhaTab, int colunas, const QString &textoParametros) const
    {
        if (colunas == 0)
            return 0;
        const double lc = largura() / colunas;
        const QFont f = fonte(kTamanhoPadrao, ehCabecalho(linhaTab, textoParametros));
        double h = linhaTab.isEmpty() ? alturaTexto(QString(), f, lc) : 0;
        for (const QString &c : linhaTab)
            h = std::max(h, alturaTexto(c, f, lc - 2 * kPadCelula));
        return h + 2 * kPadCelula;
    }

    void linhaTabela(const QStringList &linhaTab, int colunas, const QString &textoParametros, double topo, double h)
    {
        if (colunas == 0)
            return;
        const double lc = largura() / colunas;
        const QFont f = fonte(kTamanhoPadrao, ehCabecalho(linhaTab, textoParametros));
        m_p.save();
        for (int i = 0; i < colunas; ++i) {
            const QRectF cel(m_conteudo.left() + i * lc, topo, lc, h);
            m_p.setPen(QPen(Qt::black, 1 * kK));
            m_p.setBrush(Qt::NoBrush);
            m_p.drawRect(dispositivo(cel));
            if (i < linhaTab.size())
                texto(cel.adjusted(kPadCelula, kPadCelula, -kPadCelula, -kPadCelula), linhaTab.at(i), f,
                      Qt::AlignCenter);
        }
        m_p.restore();
    }

    static bool ehCabecalho(const QStringList &linhaTab, const QString &textoParametros)
    {
        return !linhaTab.isEmpty() && linhaTab.first() == textoParametros;
    }

private:
    QPainter &m_p;
    QPaintDevice *m_d;
    QFont m_base;
    QRectF m_conteudo;
    QString m_palavraPagina = QStringLiteral("Pág");
    int m_totalPaginas = 0;
};

// The elements from the top of the content area down to the page label,
// the free height shared out evenly between them.
inline void distribuirEntre(Pagina &pg, QList<Elemento> elementos, double fundo)
{
    double soma = 0;
    for (const Elemento &e : elementos)
        soma += e.altura;
    const double livre = std::max(0.0, fundo - pg.conteudo().top() - soma);
    const double passo = elementos.size() > 1 ? livre / (elementos.size() - 1) : 0;
    double y = pg.conteudo().top();
    for (const Elemento &e : elementos) {
        e.desenhar(y);
        y += e.altura + passo;
    }
}

// Free height shared equally around the elements, half a share at the ends.
inline void distribuirEmVolta(Pagina &pg, const QList<Elemento> &elementos, double fundo)
{
    double soma = 0;
    for (const Elemento &e : elementos)
        soma += e.altura;
    const double livre = std::max(0.0, fundo - pg.conteudo().top() - soma);
    const double parte = elementos.isEmpty() ? 0 : livre / elementos.size();
    double y = pg.conteudo().top() + parte / 2;
    for (const Elemento &e : elementos) {
        e.desenhar(y);
        y += e.altura + parte;
    }
}

} // namespace paginaPdf
