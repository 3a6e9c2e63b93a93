#pragma once
// The status panel of the NOx probe screen: the four status bits and, once
// the equipment has reported it, the probe's own state.
#include "screens_nox/sonda/tamanhos_sonda.h"

#include <QFrame>
#include <array>

class QLabel;

class ContainerDeStatus : public QFrame {
    Q_OBJECT
public:
    explicit ContainerDeStatus(QWidget *parent = nullptr);

    // Bits in order: NOx status, O2 status, heater, voltage.
    void definir(const std::array<bool, 4> &bits, bool estadoVisto, const QString &estado, const QColor &corEstado);
    void aplicarTamanhos(const TamanhosSonda &t);

    QLabel *rotulo(int i) const { return m_rotulos[i]; }
    QLabel *valor(int i) const { return m_valores[i]; }
    QLabel *estadoSonda() const { return m_estado; }

private:
    std::array<QLabel *, 4> m_rotulos{};
    std::array<QLabel *, 4> m_valores{};
    QLabel *m_estado;
    int m_fonte = 12;
};
