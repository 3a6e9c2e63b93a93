#pragma once
// Something at rest must not wake the process: this records, while it lives,
// every tick of a repeating timer shorter than a second, whoever owns it.
#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTimer>

// Records every wake-up of a repeating timer shorter than a second.
class TimersCurtos : public QObject {
public:
    TimersCurtos() { qApp->installEventFilter(this); }
    ~TimersCurtos() override { qApp->removeEventFilter(this); }
    QStringList disparos;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Timer) {
            auto *t = qobject_cast<QTimer *>(o);
            if (t && !t->isSingleShot() && t->interval() < 1000)
                disparos << QStringLiteral("%1 ms, parent %2")
                                .arg(t->interval())
                                .arg(t->parent() ? QString::fromLatin1(t->parent()->metaObject()->className())
                                                 : QStringLiteral("none"));
        }
        return false;
    }
};
