#pragma once
#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// Compares the published version document with this application's version
// and with the connected equipment's software, and tells the user in a short
// message bar when they differ. Nothing is downloaded or installed, and no
// failure reaches the user: it is logged at most.
//
// The document is fetched by a program of its own (ombrelux-versao), started
// for the one request and gone after it: the TLS library and the system's
// certificate store it loads never stay in the workstation's memory.
class VerificacaoVersao {
public:
    using Resultado = std::function<void(std::optional<QString>)>;

    // Once, when the main menu opens.
    static void verificarVersaoSoftwareApp(QWidget *contexto);
    // The first data after the equipment's version became known; sets the
    // once-per-run flag before fetching.
    static void verificarVersaoSoftware(QWidget *contexto, const QString &versao);

    // GET of the document by the fetching program (https only, the server's
    // certificate verified, same-origin redirects, inactivity time-out and an
    // overall deadline); the member's text, or nothing. A program that is
    // missing, fails or hangs past the deadline is logged and gives nothing.
    static void _buscarVersaoMaisRecente(const QString &membro, Resultado pronto);
    // A message bar at the bottom of the context's window for 7 seconds.
    static void _mostrarSnackBar(QWidget *contexto, const QString &mensagem);

    // The once-per-run flag of the equipment check.
    static bool versaoEquipVerificada;

    // Time limits: no data for tempoInatividadeMs, or no answer within
    // prazoTotalMs, ends the request.
    static int tempoInatividadeMs;
    static int prazoTotalMs;
    // Certificate authorities trusted besides the system's, as PEM (tests
    // add their own).
    static QByteArrayList autoridadesAdicionais;
    // The fetching program and its leading arguments; when empty,
    // ombrelux-versao beside the workstation's executable (a stand-in in tests).
    static QString programa;
    static QStringList argumentosPrograma;
    static QString programaPadrao();
    // The address; by default the configured one.
    static std::function<QString()> endereco;
    // The equipment's current software version text; by default the decoders' global.
    static std::function<QString()> versaoEquipAtual;
};
