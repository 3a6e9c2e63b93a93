#pragma once
// The Jumpy screen's fault panel: a heading, a scrolling list (scroll bar
// always shown) of the fault lines and then the presence lines, each line
// fading in when it first appears, and a fixed note under the list.
#include "screens_nox/regras/data_control_pressao.h"

#include <QFrame>

class QLabel;
class QScrollArea;
class QVBoxLayout;

class ContainerFalhas : public QFrame {
    Q_OBJECT
public:
    static constexpr int duracaoFadeMs = 400;

    explicit ContainerFalhas(QWidget *parent = nullptr);

    // The lines to show, in order; a line already shown stays as it is.
    // `presentes`: per presence line, the part is there (drawn in green).
    void definir(const LinhasTexto &falhas, const LinhasTexto &presenca, const QList<bool> &presentes = {});
    void aplicarTamanhos(int fonteTitulo, int fonte);

    // The texts shown, in order.
    QStringList textos() const;
    QLabel *titulo() const { return m_titulo; }
    QLabel *nota() const { return m_nota; }
    QScrollArea *area() const { return m_area; }

private:
    QLabel *_novaLinha(const QString &texto, bool bom);

    QLabel *m_titulo;
    QLabel *m_nota;
    QScrollArea *m_area;
    QVBoxLayout *m_lista;
    // Key ("f:" fault or "p:" presence, then the key, "+" for a part present) and its line.
    QList<QPair<QString, QLabel *>> m_linhas;
    int m_fonte = 14;
};
