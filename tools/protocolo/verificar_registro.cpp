/*
 * Implements verificar. It reads the whole report through ArquivoEntrada, extracts its evidence
 * with lerDoPdf, hashes the log in blocks and compares the two hashes. Both files are read before
 * any verdict, so an unreadable log gives 2 even when the report carries no evidence. Verdicts go
 * to standard output; read failures go to standard error.
 */
#include "verificar_registro.h"

#include "arquivo_entrada.h"
#include "citacao.h"
#include "comum/evidencia_registro.h"
#include "comum/registro_leituras.h"

#include <QFileInfo>
#include <iostream>

namespace {

// The process exit codes: 0 the hashes match, 1 they differ or the report has no hash, 2 a file
// could not be read.
constexpr int confere = 0;
constexpr int naoConfere = 1;
constexpr int ilegivel = 2;

// A readings log stops before it passes its limit.
constexpr qint64 maiorRegistro = RegistroLeituras::limitePadrao;

void dizer(const QString &t) { std::cout << t.toStdString() << '\n'; }
void erro(const QString &t) { std::cerr << "ombrelux-protocolo: " << t.toStdString() << '\n'; }

// A name or a path as a message shows it: in quotes, cut short, nothing a
// terminal would act on.
QString entreAspas(const QString &t) { return QLatin1Char('"') + citar(t) + QLatin1Char('"'); }

// Prints the failure and returns ilegivel, so each read failure is a single return statement.
int naoLido(const QString &oQue, const QString &caminho, const QString &motivo)
{
    erro(QStringLiteral("não foi possível ler %1 %2: %3").arg(oQue, entreAspas(caminho), motivo));
    return ilegivel;
}

} // namespace

int verificarRegistro(const QString &relatorio, const QString &registro)
{
    ArquivoEntrada pdf;
    // The report is held whole because lerDoPdf works on its bytes, but only up to maiorRelatorio;
    // the log is only ever hashed.
    if (!pdf.abrir(relatorio, ombrelux::evidencia::maiorRelatorio))
        return naoLido(QStringLiteral("o relatório"), relatorio, pdf.motivo());
    const std::optional<QByteArray> conteudo = pdf.lerTudo();
    if (!conteudo)
        return naoLido(QStringLiteral("o relatório"), relatorio, pdf.motivo());
    const auto lida = ombrelux::evidencia::lerDoPdf(*conteudo);

    ArquivoEntrada log;
    if (!log.abrir(registro, maiorRegistro))
        return naoLido(QStringLiteral("o registro"), registro, log.motivo());
    const QString sha = log.sha256();
    // A successful hash is never empty, so empty here means a read failure, with its reason in
    // log.motivo().
    if (sha.isEmpty())
        return naoLido(QStringLiteral("o registro"), registro, log.motivo());

    if (!lida) {
        dizer(QStringLiteral("NÃO CONFERE: o relatório não traz a evidência de um registro de leituras"));
        return naoConfere;
    }
    // The evidence was found but carries no hash, which this treats as a report made without a
    // readings log.
    if (lida->sha256.isEmpty()) {
        dizer(QStringLiteral("NÃO CONFERE: o relatório foi gerado sem registro de leituras"));
        return naoConfere;
    }
    // Only the file name of the given path is compared with the name in the report, so the log may
    // sit in any folder.
    const QString nome = QFileInfo(registro).fileName();
    if (lida->sha256 != sha) {
        dizer(QStringLiteral("NÃO CONFERE: o registro %1 foi alterado ou não é o do relatório").arg(entreAspas(nome)));
        // The report's hash came from the file and may contain anything, so it is quoted through
        // citar; the computed hash is known to be plain hex.
        dizer(QStringLiteral("  SHA-256 no relatório: %1").arg(citar(lida->sha256)));
        dizer(QStringLiteral("  SHA-256 do registro:  %1").arg(sha));
        // A different name is only mentioned; the verdict rests on the hash alone.
        if (lida->nomeRegistro != nome)
            dizer(QStringLiteral("  o relatório nomeia o registro %1").arg(entreAspas(lida->nomeRegistro)));
        return naoConfere;
    }
    dizer(QStringLiteral("CONFERE: o registro %1 é o do relatório (SHA-256 %2)").arg(entreAspas(nome), sha));
    // Same content under another name (a copy): still the same log.
    if (lida->nomeRegistro != nome)
        dizer(QStringLiteral("  o relatório o nomeia %1").arg(entreAspas(lida->nomeRegistro)));
    return confere;
}
