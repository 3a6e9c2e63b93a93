#pragma once
// The readings panel of the NOx probe screen: NOx in ppm and O2 in %, with a
// pop-up of the free-air reference values when clicked.
#include "screens_nox/sonda/tamanhos_sonda.h"

#include <QFrame>
#include <QPointer>

class QLabel;
class QToolButton;

class ContainerDeLeitura : public QFrame {
    Q_OBJECT
public:
    explicit ContainerDeLeitura(QWidget *parent = nullptr);

    void definir(const QString &nox, const QColor &corNox, const QString &o2, const QColor &corO2);
    void aplicarTamanhos(const TamanhosSonda &t);

    // The reference pop-up; null while closed.
    QFrame *popupReferencia() const { return m_popup; }
    void abrirReferencia();

    QToolButton *botaoReferencia() const { return m_icone; }
    QLabel *valorNOx() const { return m_nox; }
    QLabel *valorO2() const { return m_o2; }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QToolButton *m_icone;
    QList<QLabel *> m_rotulos; // "NOx:", "ppm", "O2:", "%"
    QLabel *m_nox;
    QLabel *m_o2;
    QPointer<QFrame> m_popup;
};
