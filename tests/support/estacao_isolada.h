#pragma once
// The real workstation program, started as a user starts it, from a program
// folder of its own: a copy of ombrelux and of the display-scaling stand-in
// beside data/<asset folder>/assets, whose files are links to the build's
// except the configuration, which the test writes (or leaves out). It runs on
// the offscreen platform with a home folder of its own (the stand-in keeps
// its scale under it) and a screen size it accepts. Its log is its standard
// output. The test program must depend on the targets ombrelux and
// ombrelux-escala (they are taken from the test program's own folder).

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

class EstacaoIsolada {
public:
    EstacaoIsolada()
    {
        const QString build = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        for (const char *programa : {"ombrelux", "ombrelux-escala"})
            copiarPrograma(build + QLatin1String(programa), pasta.path() + QLatin1Char('/') + QLatin1String(programa));
        const QString assetsBuild = build + QStringLiteral("data/" OMBRELUX_ASSET_FOLDER "/assets");
        QDirIterator it(assetsBuild, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString origem = it.next();
            const QString relativo = QDir(assetsBuild).relativeFilePath(origem);
            if (relativo == QLatin1String("jsons/configuracoes.json"))
                continue;
            const QString destino = assets() + relativo;
            QDir().mkpath(QFileInfo(destino).absolutePath());
            QFile::link(origem, destino);
        }
        QDir().mkpath(assets() + QStringLiteral("jsons"));
        QDir().mkpath(home.path() + QStringLiteral("/.config"));
    }
    ~EstacaoIsolada()
    {
        if (processo.state() != QProcess::NotRunning) {
            processo.kill();
            processo.waitForFinished(10000);
        }
    }
    EstacaoIsolada(const EstacaoIsolada &) = delete;
    EstacaoIsolada &operator=(const EstacaoIsolada &) = delete;

    // data/<asset folder>/assets/ of the copy.
    QString assets() const { return pasta.path() + QStringLiteral("/data/" OMBRELUX_ASSET_FOLDER "/assets/"); }
    QString configuracao() const { return assets() + QStringLiteral("jsons/configuracoes.json"); }
    QString configuracaoUsuario() const { return home.path() + QStringLiteral("/.config"); }
    // Where the stand-in keeps the display scale.
    QString arquivoEscala() const { return configuracaoUsuario() + QStringLiteral("/ombrelux/escala"); }
    // Where the workstation keeps the user's own scale until it is put back.
    QString arquivoEscalaUsuario() const
    {
        return configuracaoUsuario() + QStringLiteral("/Talvoran/ombrelux/escala_usuario");
    }

    void definirEscala(int escala) const
    {
        QDir().mkpath(QFileInfo(arquivoEscala()).absolutePath());
        QFile f(arquivoEscala());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QByteArray::number(escala));
    }
    // The display scale the stand-in was last given.
    std::optional<int> escala() const
    {
        QFile f(arquivoEscala());
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        bool ok = false;
        const int v = f.readAll().trimmed().toInt(&ok);
        return ok ? std::optional<int>(v) : std::nullopt;
    }

    void iniciar(const QStringList &argumentos = {QStringLiteral("--simulador")})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracaoUsuario());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("OMBRELUX_TELA"), QStringLiteral("1366x768"));
        env.insert(QStringLiteral("OMBRELUX_SEM_REGISTRO"), QStringLiteral("1"));
        processo.setProcessEnvironment(env);
        processo.setWorkingDirectory(home.path());
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(pasta.path() + QStringLiteral("/ombrelux"), argumentos);
        processo.waitForStarted(10000);
    }

    // Waits (on the event loop) until the program logged the line, or ended,
    // or the time ran out.
    bool esperarLinha(const QString &linha, int ms = 60000)
    {
        QDeadlineTimer prazo(ms);
        while (!linhas().contains(linha)) {
            if (prazo.hasExpired() || processo.state() == QProcess::NotRunning) {
                lerSaida();
                return linhas().contains(linha);
            }
            processo.waitForReadyRead(50);
            lerSaida();
        }
        return true;
    }
    bool esperarFim(int ms = 60000)
    {
        const bool fim = processo.state() == QProcess::NotRunning || processo.waitForFinished(ms);
        lerSaida();
        return fim;
    }
    QStringList linhas()
    {
        lerSaida();
        return QString::fromUtf8(m_saida).split(QLatin1Char('\n'));
    }
    QString saida()
    {
        lerSaida();
        return QString::fromUtf8(m_saida);
    }

    QTemporaryDir pasta; // the program folder
    QTemporaryDir home;
    QProcess processo;

private:
    void lerSaida() { m_saida += processo.readAll(); }

    static void copiarPrograma(const QString &origem, const QString &destino)
    {
#ifdef Q_OS_UNIX
        // A hard link costs nothing and the program still finds its folder
        // through its own path.
        if (::link(QFile::encodeName(origem).constData(), QFile::encodeName(destino).constData()) == 0)
            return;
#endif
        QFile::copy(origem, destino);
        QFile::setPermissions(destino, QFile::permissions(origem));
    }

    QByteArray m_saida;
};
