#pragma once
// A readings panel of the sensor screens: a white rounded panel with one line
// per reading, each a label, a value and a unit.
#include <QColor>
#include <QFrame>
#include <QList>
#include <QStringList>

class QLabel;

class ContainerLinhasLeitura : public QFrame {
    Q_OBJECT
public:
    struct Linha {
        QString rotulo;
        QString unidade;
    };
    explicit ContainerLinhasLeitura(const QList<Linha> &linhas, QWidget *parent = nullptr);

    void definir(int linha, const QString &valor, const QColor &cor = Qt::black);
    void aplicarTamanhos(int fonteValor, int fonteRotulo);

    QLabel *valor(int linha) const { return m_valores[linha]; }
    QLabel *rotulo(int linha) const { return m_rotulos[linha]; }

private:
    QList<QLabel *> m_rotulos;
    QList<QLabel *> m_valores;
    QList<QLabel *> m_unidades;
};
