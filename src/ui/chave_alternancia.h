#pragma once
// A toggle switch with its label: a rounded track in the on-colour or the
// off-colour and a white knob that slides to the side of the state.
#include <QAbstractButton>
#include <QColor>

class ChaveAlternancia : public QAbstractButton {
    Q_OBJECT
public:
    ChaveAlternancia(const QString &rotulo, const QColor &corLigada, const QColor &corDesligada,
                     QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_ligada;
    QColor m_desligada;
};
