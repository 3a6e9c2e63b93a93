// ombrelux-ajuda: the help chat window, started by the workstation.
//
//   ombrelux-ajuda [--tamanho LxA] [--centro X,Y]  < address, then requests
//
// The first line of standard input is the chat page's address (it carries the
// service's token, so it never travels on the command line). Later lines are
// requests ("frente": come forward). Standard output says "pronto" once the
// window shows, or "erro: <why>" before ending with an error code. The program
// ends when its window closes or when its standard input closes, so it never
// outlives the workstation.
#include "barras/protocolo_ajuda.h"
#include "janela_ajuda.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

void dizer(const QByteArray &linha)
{
    std::fwrite(linha.constData(), 1, size_t(linha.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int falhar(int codigo, const char *motivo)
{
    dizer(protocoloAjuda::prefixoErro + motivo);
    return codigo;
}

QString argumento(int argc, char **argv, const char *nome)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], nome) == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

// The engine's sandbox cannot work for the administrator, and the engine then
// refuses to start. Turning the sandbox off would give a page from the
// internet a renderer with the administrator's rights, so the program does not
// do it: it says why and ends. An administrator who accepts that risk can say
// so to the engine itself (QTWEBENGINE_DISABLE_SANDBOX=1).
bool recusadoComoAdministrador()
{
#ifdef Q_OS_UNIX
    if (geteuid() != 0)
        return false;
    if (qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX") == QLatin1String("1"))
        return false;
    return !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
#else
    return false;
#endif
}

} // namespace

int main(int argc, char **argv)
{
    std::string linha;
    if (!std::getline(std::cin, linha))
        return falhar(protocoloAjuda::codigoEnderecoInvalido, "sem endereço na entrada");
    const QUrl endereco(QString::fromStdString(linha).trimmed(), QUrl::StrictMode);
    if (!endereco.isValid() || endereco.scheme() != QLatin1String("https") || endereco.host().isEmpty())
        return falhar(protocoloAjuda::codigoEnderecoInvalido, "o endereço não é https");
    if (recusadoComoAdministrador())
        return falhar(protocoloAjuda::codigoRoot, "o navegador embutido não roda como root");

    // The engine's widgets need contexts shared before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ombrelux-ajuda"));

    QSize tamanho(500, 504);
    const QStringList lxa = argumento(argc, argv, "--tamanho").split(QLatin1Char('x'));
    if (lxa.size() == 2 && lxa[0].toInt() > 0 && lxa[1].toInt() > 0)
        tamanho = QSize(lxa[0].toInt(), lxa[1].toInt());

    auto *janela = new JanelaAjuda(tamanho, endereco);
    QObject::connect(janela, &QDialog::finished, &app, &QCoreApplication::quit);
    janela->adjustSize();
    const QStringList xy = argumento(argc, argv, "--centro").split(QLatin1Char(','));
    if (xy.size() == 2)
        janela->move(QPoint(xy[0].toInt(), xy[1].toInt()) - janela->rect().center());
    janela->show();
    janela->trazerAFrente();
    dizer(protocoloAjuda::linhaPronto);

    // Requests from the workstation; the end of its input is the end of the window.
    // (Read on a thread of its own; the window is touched only on the event thread.)
    QPointer<JanelaAjuda> alvo(janela);
    std::thread([alvo, &app] {
        std::string pedido;
        while (std::getline(std::cin, pedido)) {
            if (QByteArray::fromStdString(pedido).trimmed() == protocoloAjuda::linhaFrente)
                QMetaObject::invokeMethod(&app, [alvo] {
                    if (alvo)
                        alvo->trazerAFrente();
                }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    }).detach();

    const int codigo = app.exec();
    delete alvo.data(); // closing already deleted it
    std::fflush(stdout);
    // The reading thread may still wait on the input: end without tearing down under it.
    std::_Exit(codigo);
}
