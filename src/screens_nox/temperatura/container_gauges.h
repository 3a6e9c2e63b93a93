#pragma once
// One temperature sensor's radial gauge (painted with QPainter): the arc, its
// ticks and labels, a bar from 0 to the temperature with a marker at its end,
// the temperature in the centre and a note under it. An absent sensor (or one
// not read yet) shows "-", never a temperature, over a faded scale, with its
// note in a readable grey; a value beyond the scale stops the bar at the end
// with a larger red cap and says so ("> 300°C") in red. Its height follows its
// width.
//
// A new temperature comes up to twenty times a second, so the parts that never
// move (arc, ticks, labels over the panel's white) are drawn once per size,
// state and font into a picture, and a new temperature repaints only what
// moved: the bar between the old and the new value, the marker, the centre
// text and the note. The gauge covers its own background, so the panel under
// it is not repainted either.
#include "ui/textos_guardados.h"

#include <QColor>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <cmath>

class ContainerGauges : public QWidget {
    Q_OBJECT
public:
    explicit ContainerGauges(QWidget *parent = nullptr);

    void definir(double temperatura, bool sensorOn);
    // What the gauge measures ("Temperatura (°C) Exau 1"): a screen reader
    // hears it before the temperature and the note.
    void definirRotulo(const QString &rotulo);
    // Width over height (0.9 or 1.1, from the window height).
    void definirRazao(double razao);

    double temperatura() const { return m_temperatura; }
    bool sensorOn() const { return m_sensorOn; }
    double razao() const { return m_razao; }
    QString textoCentro() const;
    QString textoNota() const;
    bool foraDaEscala() const;
    // What the painting uses for the centre text, the note and the marker.
    QColor corCentro() const;
    QColor corNota() const;
    QColor corMarcador() const;
    double diametroMarcador() const;
    // How many times the still parts have been drawn (once per size, sensor
    // state and font; never for a new temperature).
    int desenhosFace() const { return m_desenhosFace; }
    // What a change from the shown state to (temperatura, sensorOn) repaints.
    QRegion areaDaMudanca(double temperatura, bool sensorOn) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    double m_temperatura = std::nan(""); // not read yet
    bool m_sensorOn = true;
    double m_razao = 0.9;
    QString m_rotulo;

    // The still parts, and the whole bar (cut to the value when painted), at
    // the current size.
    QPixmap m_face;
    bool m_faceLigada = true;
    QPixmap m_barra;
    TextosGuardados m_textosCentro; // the temperatures shown, laid out
    QRgb m_corBarra = 0;
    int m_desenhosFace = 0;

    void _nomear();
    void _prepararFace();
    void _prepararBarra(const QColor &cor);
    void _esquecerDesenhos();
};
