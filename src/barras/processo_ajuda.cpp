/*
 * Runs the help window as a child process and follows it through its standard streams. abrir
 * starts it, with its arguments and the address written to stdin, or asks a running one to come
 * forward. lerSaida splits stdout into lines: a ready line sets m_pronto, and an error line is
 * kept. aoTerminar and the start-error handler emit falhou at most once per process, guarded by
 * m_falhaDita. encerrar sets that guard first, so an intended stop is never reported as a failure.
 */
#include "barras/processo_ajuda.h"

#include "barras/protocolo_ajuda.h"
#include "comum/all_texts.h"
#include "comum/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace {
// Uses the translated text unless it is missing, empty or the literal "null"; otherwise uses the
// built-in default.
QString textoOu(const char *chave, const QString &padrao)
{
    const std::optional<QString> t = AllTexts::getTexto(QString::fromLatin1(chave));
    if (t && !t->isEmpty() && *t != QLatin1String("null"))
        return *t;
    return padrao;
}
} // namespace

ProcessoAjuda::ProcessoAjuda(QObject *parent)
    : QObject(parent)
    , m_programa(programaPadrao())
{
    // The window goes with the workstation, however the event loop ends.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ProcessoAjuda::encerrar);
}

// The destructor stops the program too, so destroying this object never leaves the window running.
ProcessoAjuda::~ProcessoAjuda() { encerrar(); }

QString ProcessoAjuda::programaPadrao()
{
#ifdef Q_OS_WIN
    const QString nome = QStringLiteral("ombrelux-ajuda.exe");
#else
    const QString nome = QStringLiteral("ombrelux-ajuda");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(nome);
}

void ProcessoAjuda::definirPrograma(const QString &programa, const QStringList &argumentos)
{
    m_programa = programa;
    m_argumentos = argumentos;
}

// The Starting state counts as running, so abrir during startup sends the bring-forward line
// instead of starting a second program.
bool ProcessoAjuda::emExecucao() const { return m_processo && m_processo->state() != QProcess::NotRunning; }

ProcessoAjuda::Resultado ProcessoAjuda::abrir(const QString &endereco, const QSize &tamanhoVisao, const QRect &sobre)
{
    if (emExecucao()) {
        m_processo->write(protocoloAjuda::linhaFrente + '\n');
        return Resultado::trazidoAFrente;
    }
    // Only a stopped process gets here. Its object is replaced, and the per-run state is reset for
    // the new program.
    delete m_processo;
    m_processo = new QProcess(this);
    m_saida.clear();
    m_linhaErro.clear();
    m_pronto = false;
    m_falhaDita = false;
    // Its diagnostics go where the workstation's go; its answers are read.
    m_processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcess *p = m_processo;
    connect(p, &QProcess::readyReadStandardOutput, this, &ProcessoAjuda::lerSaida);
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError erro) {
        // Ignores signals from an older process. Only FailedToStart is reported here; a crash or
        // early exit is reported through finished instead.
        if (p != m_processo || erro != QProcess::FailedToStart || m_falhaDita)
            return;
        m_falhaDita = true;
        ombrelux::logar(QStringLiteral("Ajuda: o programa não iniciou: ") + p->errorString());
        emit falhou(motivoNaoIniciou());
    });
    connect(p, &QProcess::finished, this, [this, p](int codigo, QProcess::ExitStatus) {
        if (p == m_processo)
            aoTerminar(codigo);
    });

    m_ultimosArgumentos = m_argumentos;
    m_ultimosArgumentos << QStringLiteral("--tamanho")
                        << QStringLiteral("%1x%2").arg(tamanhoVisao.width()).arg(tamanhoVisao.height());
    // The centre of the window. For example, a rect at (100,50) sized 800x600 gives "--centro
    // 500,350". A size of 1024x768 gives "--tamanho 1024x768".
    if (sobre.isValid())
        m_ultimosArgumentos << QStringLiteral("--centro")
                            << QStringLiteral("%1,%2")
                                   .arg(sobre.x() + sobre.width() / 2)
                                   .arg(sobre.y() + sobre.height() / 2);
    // Counted before start, so a failed start still counts.
    ++m_iniciados;
    p->start(m_programa, m_ultimosArgumentos);
    // Written now, read by the program when it starts; never logged.
    p->write(endereco.toUtf8() + '\n');
    return Resultado::iniciado;
}

void ProcessoAjuda::lerSaida()
{
    m_saida += m_processo->readAllStandardOutput();
    qsizetype fim;
    // A line split across two reads stays in m_saida until its '\n' arrives. Trimming also drops a
    // trailing '\r'.
    while ((fim = m_saida.indexOf('\n')) >= 0) {
        const QByteArray linha = m_saida.left(fim).trimmed();
        m_saida.remove(0, fim + 1);
        if (linha == protocoloAjuda::linhaPronto) {
            m_pronto = true;
            emit pronto();
        } else if (linha.startsWith(protocoloAjuda::prefixoErro)) {
            // Only the last error line is kept.
            m_linhaErro = QString::fromUtf8(linha.mid(protocoloAjuda::prefixoErro.size()));
        }
    }
}

void ProcessoAjuda::aoTerminar(int codigo)
{
    // Drains output still unread, so a final ready or error line counts before the outcome is
    // decided.
    lerSaida();
    ombrelux::logar(QStringLiteral("Ajuda encerrada, código ") + QString::number(codigo));
    // Closed by the user after it showed: nothing to say.
    if (m_pronto || m_falhaDita)
        return;
    m_falhaDita = true;
    emit falhou(motivoFalha(codigo, m_linhaErro));
}

void ProcessoAjuda::encerrar()
{
    if (!emExecucao())
        return;
    QProcess *p = m_processo;
    m_falhaDita = true; // ended on purpose: not a failure
    // The end of its input asks it to close (and its engine's helpers with
    // it); one that does not answer is killed.
    p->closeWriteChannel();
    // Waits 1.5 s for a clean exit, then kills the program and waits up to 1 s more.
    if (!p->waitForFinished(1500)) {
        p->kill();
        p->waitForFinished(1000);
    }
}

QString ProcessoAjuda::motivoNaoIniciou()
{
    return textoOu("ajudanaoiniciou",
                   QStringLiteral("Não foi possível abrir a ajuda: o programa ombrelux-ajuda não foi encontrado "
                                  "ou não pôde ser iniciado."));
}

QString ProcessoAjuda::motivoFalha(int codigoSaida, const QString &linhaErro)
{
    // Matches the exit codes the protocol defines; any other code gets the generic text, with the
    // last error line appended when there is one.
    if (codigoSaida == protocoloAjuda::codigoRoot)
        return textoOu("ajudaroot",
                       QStringLiteral("A ajuda não abre com o programa executado como administrador (root): o "
                                      "navegador embutido recusa. Execute o programa como um usuário comum."));
    if (codigoSaida == protocoloAjuda::codigoEnderecoInvalido)
        return textoOu("ajudaenderecoinvalido",
                       QStringLiteral("O endereço da ajuda online nas configurações não é um endereço https válido."));
    QString texto = textoOu("ajudafechou", QStringLiteral("A ajuda fechou ao abrir."));
    if (!linhaErro.isEmpty())
        texto += QLatin1Char(' ') + linhaErro;
    return texto;
}
