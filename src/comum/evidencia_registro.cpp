/*
 * Builds and reads back the XMP packet that ties a report to its readings log. pacoteXmp writes
 * the title, the log's name and digest, and the report number as escaped text under the kNamespace
 * prefix. lerDoPdf and numeroDoPdf search the raw PDF bytes with regular expressions for those
 * elements, which works only because the packet is stored uncompressed, and keep the last match.
 * sha256DoArquivo gives the digest in the same lower-case hexadecimal that the packet holds, so
 * the two compare as plain text.
 */
#include "comum/evidencia_registro.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

namespace ombrelux::evidencia {

namespace {

const char *const kNamespace = "urn:ombrelux:evidencia:1";

QByteArray escaparXml(const QString &texto)
{
    return texto.toHtmlEscaped().toUtf8();
}

// "&amp;" is replaced last, so "&amp;lt;" becomes the literal "&lt;"; done first, it would turn
// into "<".
QString desescaparXml(QString texto)
{
    texto.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    texto.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    texto.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    texto.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    texto.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return texto;
}

} // namespace

QByteArray pacoteXmp(const QString &titulo, const QString &nomeRegistro, const QString &sha256,
                     const QString &numeroRelatorio)
{
    QByteArray x;
    x += "<?xpacket begin='\xef\xbb\xbf' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
         "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
         "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
         "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:ombrelux='";
    x += kNamespace;
    x += "'>\n<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>";
    x += escaparXml(titulo);
    x += "</rdf:li></rdf:Alt></dc:title>\n<ombrelux:registroLeituras>";
    x += escaparXml(nomeRegistro);
    x += "</ombrelux:registroLeituras>\n<ombrelux:registroSha256>";
    // Lower-cased so that readers can compare it as text with sha256DoArquivo's output.
    x += escaparXml(sha256.toLower());
    x += "</ombrelux:registroSha256>\n<ombrelux:numeroRelatorio>";
    x += escaparXml(numeroRelatorio);
    x += "</ombrelux:numeroRelatorio>\n</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='r'?>";
    return x;
}

std::optional<EvidenciaLida> lerDoPdf(const QByteArray &pdf)
{
    // The two elements must be adjacent, in pacoteXmp's order, with only whitespace between them.
    // "[^<]*" holds because escaping turned every '<' in the name into "&lt;", and an empty digest
    // still matches.
    static const QRegularExpression par(
        QStringLiteral("<ombrelux:registroLeituras>([^<]*)</ombrelux:registroLeituras>\\s*"
                       "<ombrelux:registroSha256>([0-9a-fA-F]*)</ombrelux:registroSha256>"));
    // The last packet wins: an incremental update appends a newer one.
    std::optional<EvidenciaLida> lida;
    for (auto it = par.globalMatch(QString::fromUtf8(pdf)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        lida = EvidenciaLida{desescaparXml(m.captured(1)), m.captured(2).toLower()};
    }
    return lida;
}

std::optional<QString> numeroDoPdf(const QByteArray &pdf)
{
    static const QRegularExpression numero(
        QStringLiteral("<ombrelux:numeroRelatorio>([0-9]*)</ombrelux:numeroRelatorio>"));
    std::optional<QString> lido;
    // Latin-1 maps every byte to one character, so binary streams cannot disturb decoding; only
    // digits are captured anyway.
    for (auto it = numero.globalMatch(QString::fromLatin1(pdf)); it.hasNext();)
        lido = it.next().captured(1);
    return lido;
}

QString sha256DoArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Reads the whole file through the device; an open or read failure gives an empty text, never
    // a partial digest.
    if (!h.addData(&f))
        return {};
    return QString::fromLatin1(h.result().toHex());
}

} // namespace ombrelux::evidencia
