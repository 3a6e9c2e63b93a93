/*
 * Places a history record in an XMP packet and finds it again in PDF bytes, both by plain byte
 * search for a custom element, with the record's compact JSON carried as base64 between its tags.
 */
#include "historico/registro_pdf.h"

#include <QJsonDocument>

namespace historico {

namespace {
const QByteArray abre("<ombrelux:historico>");
const QByteArray fecha("</ombrelux:historico>");
const QByteArray fimDescricao("</rdf:Description>");
} // namespace

QByteArray elementoXmp(const RegistroHistorico &r)
{
    // File name and PDF digest are dropped: the PDF cannot know them, and registroDoArquivo fills
    // them from the file.
    QJsonObject o = paraJson(r);
    o.remove(QStringLiteral("arquivoPdf"));
    o.remove(QStringLiteral("sha256Pdf"));
    return abre + QJsonDocument(o).toJson(QJsonDocument::Compact).toBase64() + fecha + '\n';
}

QByteArray comElementoXmp(const QByteArray &pacote, const RegistroHistorico &r)
{
    // The last closing Description, so the element joins the final description of the packet.
    const qsizetype i = pacote.lastIndexOf(fimDescricao);
    if (i < 0)
        return pacote;
    QByteArray x = pacote;
    x.insert(i, elementoXmp(r));
    return x;
}

std::optional<RegistroHistorico> registroDoPdf(const QByteArray &pdf)
{
    // The last opening tag, so the record an update appended wins over earlier ones.
    const qsizetype inicio = pdf.lastIndexOf(abre);
    if (inicio < 0)
        return std::nullopt;
    const qsizetype dados = inicio + abre.size();
    const qsizetype fim = pdf.indexOf(fecha, dados);
    if (fim < 0)
        return std::nullopt;
    const auto decodificado =
        QByteArray::fromBase64Encoding(pdf.mid(dados, fim - dados), QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado)
        return std::nullopt;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(*decodificado, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    std::optional<RegistroHistorico> r = deJson(doc.object());
    // Marked as rebuilt from a PDF; deJson alone leaves the default origin.
    if (r)
        r->origem = Origem::pdf;
    return r;
}

} // namespace historico
