#pragma once
// The particulate screen's status panel: the sensor's phase, whether it is
// regenerating and whether it reports faults, one line each, separated by
// bars in the theme colour.
#include <QColor>
#include <QFrame>

class QLabel;

class ContainerDeInfosString : public QFrame {
    Q_OBJECT
public:
    explicit ContainerDeInfosString(QWidget *parent = nullptr);

    // invalido: the equipment marked the phases not available; every line
    // then shows "-" in its colour.
    void definir(const QString &fase, const QString &regeneracao, const QColor &corRegeneracao,
                 const QString &falhas, const QColor &corFalhas, bool invalido);
    void aplicarTamanhos(int fonte);

    QLabel *linha(int i) const { return m_linhas[i]; }

private:
    QLabel *m_linhas[3];
};
