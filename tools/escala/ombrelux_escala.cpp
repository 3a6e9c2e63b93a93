// Stand-in of the display-scaling program for systems without Windows display
// scaling. "get" prints "Escala atual: <percent>"; a whole number sets the
// scale, remembered in the user's configuration folder.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdio>

namespace {
// The path is the generic config folder plus "ombrelux/escala". The folder is created on every
// call, so the later write never fails for lack of it.
QString arquivoEscala()
{
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                          + QStringLiteral("/ombrelux");
    QDir().mkpath(pasta);
    return pasta + QStringLiteral("/escala");
}

// A missing or unreadable file, or text that is not a whole number, reads as 100. The stored value
// is not range-checked here.
int escalaAtual()
{
    QFile f(arquivoEscala());
    if (f.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const int v = QString::fromUtf8(f.readAll()).trimmed().toInt(&ok);
        if (ok)
            return v;
    }
    return 100;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        std::fprintf(stderr, "uso: ombrelux-escala get | <percentual>\n");
        return 2;
    }
    if (args.first() == QLatin1String("get")) {
        std::printf("Escala atual: %d\n", escalaAtual());
        return 0;
    }
    bool ok = false;
    const int v = args.first().toInt(&ok);
    // Only whole numbers from 100 to 500 are accepted. "125" is stored; "99" or "1.5" ends with
    // code 2.
    if (!ok || v < 100 || v > 500) {
        std::fprintf(stderr, "escala inválida: %s\n", qPrintable(args.first()));
        return 2;
    }
    QFile f(arquivoEscala());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(arquivoEscala()));
        return 1;
    }
    // Written as bare digits with no newline; the reader trims, so either form reads the same.
    f.write(QByteArray::number(v));
    return 0;
}
