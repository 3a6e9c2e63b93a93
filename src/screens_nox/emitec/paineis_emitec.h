#pragma once
// The Emitec screen's two panels: the dosage test's four lines (dosage,
// status, injecting, pressure) in a view with faded edges, and the air-valve
// test's one line.
#include <QFrame>

class QLabel;

// One "label: value" line; the value's colour says good or bad.
struct LinhaRotulada {
    QLabel *rotulo = nullptr;
    QLabel *valor = nullptr;
};

class ContainerTesteDosagem : public QFrame {
    Q_OBJECT
public:
    explicit ContainerTesteDosagem(QWidget *parent = nullptr);

    void definir(bool dosage, const QString &status, const QColor &corStatus, bool injecting, bool pressure);
    void aplicarTamanhos(int fonteTitulo, int fonte);

    QLabel *titulo() const { return m_titulo; }
    // 0 dosage, 1 status, 2 injecting, 3 pressure.
    const LinhaRotulada &linha(int i) const { return m_linhas[i]; }

private:
    QLabel *m_titulo;
    LinhaRotulada m_linhas[4];
};

class ContainerTesteValvulaDeAr : public QFrame {
    Q_OBJECT
public:
    explicit ContainerTesteValvulaDeAr(QWidget *parent = nullptr);

    void definir(bool valve);
    void aplicarTamanhos(int fonteTitulo, int fonte);

    QLabel *titulo() const { return m_titulo; }
    QLabel *valor() const { return m_valor; }

private:
    QLabel *m_titulo;
    QLabel *m_rotulo;
    QLabel *m_valor;
};

// "ON" in green or "OFF" in red; with its row's label, named for a screen
// reader as "Injetando: ON".
void definirOnOff(QLabel *valor, bool ligado, const QLabel *rotulo = nullptr);
