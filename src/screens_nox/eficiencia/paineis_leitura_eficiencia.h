#pragma once
// The data panels of the catalytic efficiency screen: white rounded boxes of
// lines "label  value unit", each value in its own colour.
#include <QFrame>
#include <QList>

class QLabel;

class PainelLinhasEficiencia : public QFrame {
    Q_OBJECT
public:
    struct Linha {
        QLabel *rotulo;
        QLabel *valor;
        QLabel *unidade;
    };

    void definirLinha(int i, const QString &rotulo, const QString &valor, const QColor &cor);
    void aplicarTamanhos(int fonteValor, int fonteRotulo);
    // Each label on a line of its own above its value, for a narrow column.
    void definirEmpilhado(bool empilhado);
    bool empilhado() const { return m_empilhado; }
    const Linha &linha(int i) const { return m_linhas.at(i); }
    int linhas() const { return int(m_linhas.size()); }

protected:
    PainelLinhasEficiencia(const QString &nome, const QStringList &unidades, QWidget *parent);

private:
    void _posicionar();

    QList<Linha> m_linhas;
    class QGridLayout *m_grade;
    bool m_empilhado = false;
};

// NOx before and after, ppm.
class ContainerDeLeituraNOx : public PainelLinhasEficiencia {
    Q_OBJECT
public:
    explicit ContainerDeLeituraNOx(QWidget *parent = nullptr);
};

// The efficiency and the engine load (units are part of the values).
class ContainerEficienciaEcarga : public PainelLinhasEficiencia {
    Q_OBJECT
public:
    explicit ContainerEficienciaEcarga(QWidget *parent = nullptr);
};

// Exhaust temperatures 1 and 2 and the engine temperature, °C.
class ContainerDeTemps : public PainelLinhasEficiencia {
    Q_OBJECT
public:
    explicit ContainerDeTemps(QWidget *parent = nullptr);
};
