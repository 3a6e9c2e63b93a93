#pragma once
// Finding the dialogs a test opened: top-level windows and the overlays that
// are children of a window, visible ones only.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QWidget>

template <class T = QDialog>
QList<T *> dialogosAbertos()
{
    QList<T *> r;
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (!janela->isVisible())
            continue;
        if (auto *d = qobject_cast<T *>(janela))
            r.append(d);
        for (T *d : janela->findChildren<T *>())
            if (d->isVisible() && !r.contains(d))
                r.append(d);
    }
    return r;
}

// The last visible dialog of the type, or null.
template <class T = QDialog>
T *dialogoAberto()
{
    const QList<T *> d = dialogosAbertos<T>();
    return d.isEmpty() ? nullptr : d.last();
}

// The visible dialog of that object name ("CustomAlertDialog" for the
// standard alert), or null; the last one when several are.
inline QDialog *dialogoChamado(const QString &nome)
{
    QDialog *r = nullptr;
    for (QDialog *d : dialogosAbertos<QDialog>())
        if (d->objectName() == nome)
            r = d;
    return r;
}

// Closes every dialog still open (at the end of a test).
inline void fecharDialogos()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            d->close();
    for (QDialog *d : dialogosAbertos<QDialog>())
        d->close();
    QCoreApplication::processEvents();
}

// Records, while it lives, every dialog of the given object name that is
// shown, by the text of its child label named `rotulo` ("mensagem" in a
// CustomAlertDialog): how many times an alert appeared, not only whether one
// is open at the end.
class DialogosMostrados : public QObject {
public:
    explicit DialogosMostrados(QString nome, QString rotulo = QStringLiteral("mensagem"))
        : m_nome(std::move(nome)), m_rotulo(std::move(rotulo))
    {
        qApp->installEventFilter(this);
    }
    ~DialogosMostrados() override { qApp->removeEventFilter(this); }

    // How many of them began with `inicio`.
    int comecandoPor(const QString &inicio) const
    {
        int n = 0;
        for (const QString &t : textos)
            n += t.startsWith(inicio) ? 1 : 0;
        return n;
    }
    QStringList textos;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && o->objectName() == m_nome) {
            const auto *rotulo = o->findChild<QLabel *>(m_rotulo);
            textos << (rotulo ? rotulo->text() : QString());
        }
        return false;
    }

private:
    QString m_nome, m_rotulo;
};
