#pragma once
// The Jumpy screen's value panels: pressure (digital and real), heater and
// ARLA temperature, and ARLA level. Each is a white card of one or two
// "title / value" rows split by a thin bar in the theme colour.
#include <QFrame>

class QLabel;

class PainelValoresJumpy : public QFrame {
    Q_OBJECT
public:
    // One row per title key.
    PainelValoresJumpy(const QString &nome, const QStringList &chavesTitulo, QWidget *parent = nullptr);

    void definir(int linha, const QString &valor);
    void aplicarTamanhos(int fonteTitulo, int fonteValor);
    QLabel *valor(int linha) const { return m_valores.value(linha); }
    QLabel *titulo(int linha) const { return m_titulos.value(linha); }

private:
    QList<QLabel *> m_titulos;
    QList<QLabel *> m_valores;
};
