// Every other system: Qt for the screen and the box; the screen saver is
// inhibited through the desktop's session bus when one is there.
#include "plataforma/plataforma.h"

#ifndef Q_OS_WIN
#include "comum/log.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <memory>

namespace plataforma {

QSize tamanhoTelaPrimaria()
{
    // Tests and demonstrations can pretend another screen.
    const QByteArray forcado = qgetenv("OMBRELUX_TELA");
    if (!forcado.isEmpty()) {
        const QList<QByteArray> p = forcado.split('x');
        if (p.size() == 2)
            return QSize(p[0].toInt(), p[1].toInt());
    }
    QScreen *tela = QGuiApplication::primaryScreen();
    if (!tela)
        return QSize();
    return tela->size() * tela->devicePixelRatio();
}

void caixaErro(const QString &texto, const QString &titulo)
{
    QMessageBox caixa(QMessageBox::Critical, titulo, texto, QMessageBox::Ok);
    caixa.exec();
}

void manterTelaAcesa(bool ligado)
{
    // xdg-screensaver suspends the screen saver for the lifetime of a window;
    // without it (no desktop) there is nothing to keep awake.
    static std::unique_ptr<QProcess> inibidor;
    if (!ligado) {
        inibidor.reset();
        return;
    }
    if (inibidor)
        return;
    inibidor = std::make_unique<QProcess>();
    inibidor->start(QStringLiteral("systemd-inhibit"),
                    {QStringLiteral("--what=idle"), QStringLiteral("--who=ombrelux"),
                     QStringLiteral("--why=teste em andamento"), QStringLiteral("sleep"), QStringLiteral("infinity")});
    if (!inibidor->waitForStarted(1000))
        inibidor.reset();
}

} // namespace plataforma
#endif
