#pragma once
#include <QKeyEvent>
#include <QLineEdit>

// A settings field where Enter moves on to the next control: it never
// presses the dialog's buttons (the settings' "salvar" restarts the
// workstation).
class CampoAvanca : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            QLineEdit::keyPressEvent(e); // editingFinished
            e->accept();
            focusNextChild();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};
