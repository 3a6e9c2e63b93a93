#pragma once
#include "ui/dialogo_moldura.h"

class QLabel;
class QPushButton;
class Timers;

// The restart countdown after the settings were saved: 5 seconds, then the
// configuration and texts are reloaded, the window takes the saved size and
// the application restarts. Its cancel button stops it for good. In the
// language in force, as every dialog of ours.
class DialogoReinicio : public DialogoMoldura {
    Q_OBJECT
public:
    explicit DialogoReinicio(QWidget *parent = nullptr);

    static QString mensagem(int segundos);

    bool cancelado() const { return m_cancelado; }
    Timers *timer() const { return m_timer; }
    QLabel *rotuloMensagem() const { return m_mensagem; }
    QPushButton *botaoCancelar() const { return m_cancelar; }

    void cancelar();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void aoRegressivo(int segundos);

    Timers *m_timer;
    QLabel *m_mensagem;
    QPushButton *m_cancelar;
    bool m_cancelado = false;
    bool m_iniciado = false;
};

// The settings' save button: opens the restart dialog.
namespace msgRestart {
DialogoReinicio *mostrar(QWidget *contexto);
}
