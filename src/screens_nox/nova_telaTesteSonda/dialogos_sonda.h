#pragma once
// The two dialogs that open with the NOx probe screen: the probe search
// (over the dimmed screen, closed by a click outside its content) and the
// waiting dialog that follows it.
#include <QTimer>
#include <QWidget>

class QDialog;
class QLabel;

// Drawn inside the screen's own area, over everything else of it, like a route
// pushed over the screen: a separate translucent window would show black on
// desktops without compositing.
class DialogoBuscaSonda : public QWidget {
    Q_OBJECT
public:
    explicit DialogoBuscaSonda(QWidget *tela);

    void abrir();
    // Closes it, once; `fechado` follows.
    void fechar();
    // The refresh action: the equipment status text shown under the spinner.
    void atualizarTexto(const QString &statusEquip);

    QLabel *textoStatus() const { return m_status; }
    QWidget *conteudo() const { return m_conteudo; }

signals:
    void fechado();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void _cobrir();

    QWidget *m_conteudo;
    QLabel *m_status;
    bool m_fechado = false;
};

// The waiting dialog: modal, closed only by its "OK".
QDialog *criarDialogoEspera(QWidget *tela);
