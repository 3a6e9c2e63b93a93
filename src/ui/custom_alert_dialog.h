#pragma once
#include "ui/icones.h"

#include <QColor>
#include <QString>

class QWidget;
class DialogoMoldura;

// The standard alert: icon and bold title, the message centred, the
// equipment's status code at the left when asked for, and "OK" at the right.
class CustomAlertDialog {
public:
    struct Icone {
        icones::Tipo tipo = icones::Tipo::erro;
        int tamanho = 35;
        QColor cor = QColor::fromRgba(0xFF9C2317);
    };

    // Opens the modal alert over the context's window and returns at once.
    static DialogoMoldura *show(QWidget *contexto, bool mostrarCodigoStatus, const Icone &icone,
                                const QString &mensagem, const QString &titulo);

    // The error icon of the connection alerts (35, red).
    static Icone iconeErro() { return {}; }
};
