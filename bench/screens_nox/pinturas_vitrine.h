#pragma once
// Where a screen's CPU goes on screen: every paint event and the pixels it
// covers, per widget, while the measured span runs. Printed worst first, so
// a widget repainted more often or over more pixels than its data changes is
// seen at once.
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPaintEvent>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>

class PinturasVitrine : public QObject {
public:
    void iniciar() { qApp->installEventFilter(this); }

    // One line per widget: paints, megapixels, class, object name, parent;
    // then the timers and notifiers that woke the program.
    QStringList relatorio(int segundos, int quantos = 40) const
    {
        QList<const Conta *> contas;
        for (const Conta &c : m_contas)
            contas << &c;
        std::sort(contas.begin(), contas.end(), [](auto a, auto b) { return a->pixels > b->pixels; });
        // Wake-ups (one "pixel" each) after the paints.
        std::stable_partition(contas.begin(), contas.end(), [](auto c) { return !c->nome.startsWith("(despertar"); });
        QStringList linhas;
        for (const Conta *c : contas.mid(0, quantos))
            linhas << QString("  %1 pinturas/s %2 kpx/s  %3")
                          .arg(double(c->pinturas) / segundos, 6, 'f', 1)
                          .arg(double(c->pixels) / segundos / 1000.0, 8, 'f', 1)
                          .arg(c->nome);
        return linhas;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Timer || e->type() == QEvent::SockAct || e->type() == QEvent::ZeroTimerEvent) {
            // A wake-up: whose timer (or notifier) it was.
            Conta &c = m_contas[o];
            if (c.nome.isEmpty()) {
                const QObject *pai = o->parent();
                c.nome = QString("(despertar %1) %2 '%3' em %4 '%5'")
                             .arg(int(e->type()))
                             .arg(o->metaObject()->className(), o->objectName(),
                                  pai ? pai->metaObject()->className() : "-",
                                  pai ? pai->objectName() : QString());
            }
            ++c.pinturas;
            c.pixels += 1;
        }
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            Conta &c = m_contas[o];
            if (c.nome.isEmpty()) {
                const QObject *pai = o->parent();
                c.nome = QString("%1 '%2' em %3 '%4'")
                             .arg(o->metaObject()->className(), o->objectName(),
                                  pai ? pai->metaObject()->className() : "-",
                                  pai ? pai->objectName() : QString());
            }
            ++c.pinturas;
            for (const QRect &r : static_cast<QPaintEvent *>(e)->region())
                c.pixels += qint64(r.width()) * r.height();
        }
        return false;
    }

private:
    struct Conta {
        QString nome;
        int pinturas = 0;
        qint64 pixels = 0;
    };
    QHash<const QObject *, Conta> m_contas;
};
