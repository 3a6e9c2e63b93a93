#pragma once
// Helpers shared by tests: a private asset root in a temporary folder, and
// waiting on the event loop.
#include "comum/all_texts.h"
#include "comum/configuracoes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// A temporary asset root with the "assets/jsons" folder; restores the build's
// asset root and forgets the configuration when it goes.
class RaizTemporaria {
public:
    RaizTemporaria()
    {
        QDir(dir.path()).mkpath(QStringLiteral("assets/jsons"));
        Configuracoes::definirMainAddr(dir.path());
        Configuracoes::reiniciarParaTestes();
    }
    ~RaizTemporaria()
    {
        Configuracoes::initializeMainAddr();
        Configuracoes::reiniciarParaTestes();
    }
    QString caminho(const QString &relativo) const { return dir.path() + QLatin1Char('/') + relativo; }
    void escrever(const QString &relativo, const QByteArray &conteudo) const
    {
        QFile f(caminho(relativo));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(conteudo);
    }
    QByteArray ler(const QString &relativo) const
    {
        QFile f(caminho(relativo));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QTemporaryDir dir;
};

// Runs the event loop until the condition holds or the time runs out.
inline bool esperarAte(const std::function<bool()> &condicao, int ms = 5000)
{
    QDeadlineTimer prazo(ms);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return true;
}
