#pragma once
// Texts a live reading shows again and again, laid out once. Laying a text
// out (font shaping included) costs more than drawing it, and a reading moves
// among a handful of values; keeping one costs more than QPainter::drawText,
// so a text is kept from the second time it is shown and a value that never
// comes back costs no more than before. Drawn where drawText would draw it.
#include <QFont>
#include <QList>
#include <QStaticText>
#include <QStringList>

class QPainter;
class QRectF;

class TextosGuardados {
public:
    static constexpr int guardados = 24;

    // `texto` laid out in `fonte` if it was shown before, else null (and it
    // is remembered as shown). A new font forgets every text.
    const QStaticText *preparado(const QString &texto, const QFont &fonte);
    // Only the look-up: `texto` if it is kept in `fonte`, else null. A caller
    // that checks a text before keeping it checks only what is not kept yet.
    const QStaticText *guardado(const QString &texto, const QFont &fonte);
    // After a guardado() that found nothing: `texto` shown now, remembered
    // as shown, or kept (and returned) if it was shown before.
    const QStaticText *guardar(const QString &texto);
    // Draws `texto` in the painter's font and pen where drawText(caixa,
    // alinhamento, texto) would: from its kept layout when there is one.
    void desenhar(QPainter &p, const QRectF &caixa, int alinhamento, const QString &texto);
    // Where a kept text goes in `caixa` for a one-line alignment.
    static QPointF posicao(const QStaticText &s, const QFont &fonte, const QRectF &caixa, int alinhamento);

    void esquecer();
    int quantos() const { return int(m_textos.size()); }

private:
    QList<QStaticText> m_textos; // most recent first
    QStringList m_vistos;        // shown once, not laid out yet
    QFont m_fonte;
};
