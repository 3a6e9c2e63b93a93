#pragma once
// Finding the dialogs a test opened: top-level windows and the overlays that
// are children of a window, visible ones only.
#include <QApplication>
#include <QDialog>
#include <QList>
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
