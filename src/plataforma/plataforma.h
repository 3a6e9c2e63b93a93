#pragma once
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

// What the workstation needs of the operating system. One header; the
// Windows implementation and the one for every other system live side by side.
namespace plataforma {

// The primary screen's size in pixels (GetSystemMetrics on Windows).
QSize tamanhoTelaPrimaria();

// The error box shown before any window exists (MessageBox on Windows).
void caixaErro(const QString &texto, const QString &titulo);

// Runs a program with its arguments (never through a command interpreter),
// waits for it and returns its standard output (empty when it could not run).
// `ok` (when given) says whether it ran and ended with status 0.
QString executarEEsperar(const QString &programa, const QStringList &argumentos, bool *ok = nullptr);

// Starts a new, independent process.
bool iniciarProcesso(const QString &programa, const QStringList &argumentos);

// Opens a file with the system's default application.
bool abrirArquivo(const QString &caminho);
// Opens a web address in the default browser.
bool abrirEndereco(const QString &endereco);

// Keeps the display awake while the application runs.
void manterTelaAcesa(bool ligado);

// Runs `acao` on the event thread when the system ends the program from
// outside: SIGTERM or SIGHUP (log-out, shutdown, a service manager) elsewhere,
// the end of the session on Windows. Installed once, after the application
// object exists; a request that comes before the event loop runs waits for it.
void aoEncerramentoPeloSistema(std::function<void()> acao);

// "C:\TalvoranRel\RelatoriosNOx" on Windows, ~/TalvoranRel/RelatoriosNOx elsewhere.
QString pastaRelatorios();

} // namespace plataforma
