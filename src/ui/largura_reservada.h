#pragma once
// A value label that a new value only repaints. Qt re-lays out the whole
// screen whenever a label's text changes unless the label's size is fixed;
// a reading that changes ten or twenty times a second then costs a layout of
// every panel each time. Reserving the label's width fixes its size to the
// widest text it has shown (or a model text given for the widest value it
// will show): a narrower value is drawn inside it with the label's
// alignment, a wider one widens it once, and a new font measures it again.
// Place the label in its layout with the alignment its text had (a right-
// aligned value at the right of its cell), as the label no longer stretches.
#include <QHash>
#include <QObject>
#include <QSize>
#include <QString>

class QLabel;

class LarguraReservada : public QObject {
public:
    // Reserves the width of `valor` (once; later calls only add the model).
    static LarguraReservada *reservar(QLabel *valor, const QString &modelo = QString());
    // The reservation of a label, or null.
    static LarguraReservada *de(const QLabel *valor);

    // The label shows `texto` now: widen the reservation if it is wider.
    void acomodar(const QString &texto);
    // The text the width is reserved for (the model or the widest seen).
    QString textoReservado() const;
    // The size the label's text needs, as the label itself measures it.
    static QSize tamanhoDoTexto(const QLabel *rotulo, const QString &texto);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    explicit LarguraReservada(QLabel *valor);
    void _medir();
    int _somaDosAvancos(const QString &texto) const;

    QLabel *m_valor;
    QString m_modelo;
    QString m_maisLargo; // the widest text seen, measured again on a new font
    int m_somaReservada = 0; // its characters' advances, in the label's font
    mutable QHash<char16_t, int> m_avancos; // each character's advance in that font
};
