#pragma once
// The link between a report and the readings log it names. The report prints
// the log's name and SHA-256 and carries the same two values in its XMP
// metadata, which QPdfWriter stores uncompressed, so a checker needs no PDF
// reader to find them. This is an aid to spot a changed log, not a signature:
// whoever can edit the log can also edit the report.
#include <QByteArray>
#include <QString>
#include <optional>

namespace ombrelux::evidencia {

// Larger than any report the workstation writes (four photographs scaled to
// their boxes make well under 2 MB): a file past it is not one of ours.
inline constexpr qint64 maiorRelatorio = 64LL * 1024 * 1024;

struct EvidenciaLida {
    QString nomeRegistro; // empty when the report names no log
    QString sha256;       // lower-case hexadecimal, empty when no log
};

// The report's XMP packet: its title, the log's name and digest, and the
// number printed on its first page (empty when it printed none).
QByteArray pacoteXmp(const QString &titulo, const QString &nomeRegistro, const QString &sha256,
                     const QString &numeroRelatorio = QString());

// The values pacoteXmp put into a PDF; nothing when the file carries none
// (not one of our reports, or one written before the evidence existed).
std::optional<EvidenciaLida> lerDoPdf(const QByteArray &pdf);

// The report number a PDF of ours carries: nothing when the file carries no
// number element at all (not ours, or written before reports carried it); an
// empty text when the report printed no number.
std::optional<QString> numeroDoPdf(const QByteArray &pdf);

// SHA-256 of a file's bytes in lower-case hexadecimal; empty when it cannot
// be read.
QString sha256DoArquivo(const QString &caminho);

} // namespace ombrelux::evidencia
