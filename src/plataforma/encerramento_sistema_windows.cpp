// A window program hears of log-off and shutdown as the end of the session:
// Qt asks it to commit its data before the session ends.
#include "plataforma/plataforma.h"

#ifdef Q_OS_WIN
#include <QGuiApplication>
#include <QSessionManager>

namespace plataforma {

void aoEncerramentoPeloSistema(std::function<void()> acao)
{
#ifndef QT_NO_SESSIONMANAGER
    if (qGuiApp)
        QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp,
                         [acao = std::move(acao)](QSessionManager &) { acao(); }, Qt::DirectConnection);
#else
    Q_UNUSED(acao);
#endif
}

} // namespace plataforma
#endif
