/*
 * Turns PDF files into history records. registroDoArquivo reads one file within a size bound,
 * digests it, and takes the record embedded in its metadata, or else builds one from the file name
 * and the evidence fields for an older report. indexarPasta asks the database for the file names
 * it already knows, runs every other PDF of the folder through registroDoArquivo, and writes the
 * results in batches of 100, stopping at the first write the database refuses.
 */
#include "historico/indexacao_pdfs.h"

#include "comum/arquivo_regular.h"
#include "comum/evidencia_registro.h"
#include "historico/registro_pdf.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

namespace historico {

namespace {

// Records of older reports get an id made from the file's digest and name,
// so the same file indexed twice is the same record, and a copy kept under
// another name is a record of its own (listed, not dropped as a conflict).
const QUuid espacoIds(QStringLiteral("{6f1b2c1e-8a51-4a43-9b4c-2f7e0c9d5a10}"));

// "RelatorioOmbrelux_OS<order>_<six date fields>.pdf", maybe with " (2)".
// False when the name does not follow it.
bool lerDoNome(const QString &nome, RegistroHistorico &r)
{
    static const QString prefixo = QStringLiteral("RelatorioOmbrelux_OS");
    static const QRegularExpression sufixo(QStringLiteral("( \\(\\d+\\))?\\.pdf$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The prefix may sit anywhere in the name; whatever comes before it is ignored.
    const qsizetype i = nome.indexOf(prefixo);
    if (i < 0)
        return false;
    QString resto = nome.mid(i + prefixo.size());
    resto.remove(sufixo);
    // For "RelatorioOmbrelux_OS12_A" followed by six underscored date fields and " (2).pdf", the
    // suffix goes and the split gives 8 pieces: the order is "12_A" and the last six are the date.
    const QStringList pecas = resto.split(QLatin1Char('_'));
    if (pecas.size() < 7)
        return false;
    r.ordemServico = pecas.mid(0, pecas.size() - 6).join(QLatin1Char('_'));
    const QString data = pecas.mid(pecas.size() - 6).join(QLatin1Char('_'));
    // A fixed English locale, so the AM/PM of the second pattern reads whatever the system's
    // language.
    const QLocale eua(QLocale::English, QLocale::UnitedStates);
    QDateTime momento = eua.toDateTime(data, QStringLiteral("dd_MM_yyyy_HH_mm_ss"));
    if (!momento.isValid())
        momento = eua.toDateTime(data, QStringLiteral("MM_dd_yyyy_hh_mm_AP"));
    // A date that reads in neither pattern leaves the file's modification time set by the caller,
    // and the name still counts as a report.
    if (momento.isValid())
        r.lidoEm = momento;
    return true;
}

std::optional<RegistroHistorico> registroAntigo(const QFileInfo &info, const QByteArray &conteudo, const QString &sha)
{
    RegistroHistorico r;
    // Digest and file name together: the same bytes under another name give another id, the same
    // file indexed twice the same id.
    const QByteArray chave = sha.toLatin1() + '/' + info.fileName().toUtf8();
    // A version-5 UUID is derived, not random, which is what makes the id repeat for the same key.
    r.id = QUuid::createUuidV5(espacoIds, chave).toString(QUuid::WithoutBraces);
    r.origem = Origem::pdfAntigo;
    r.conclusao = Conclusao::indeterminada;
    r.lidoEm = info.lastModified();
    // Another PDF kept in the folder (a manual, a scan) is no report.
    if (!lerDoNome(info.fileName(), r))
        return std::nullopt;
    // An empty number from the PDF leaves the record without one.
    if (const auto numero = ombrelux::evidencia::numeroDoPdf(conteudo); numero && !numero->isEmpty())
        r.numero = numero->toLongLong();
    if (const auto evidencia = ombrelux::evidencia::lerDoPdf(conteudo)) {
        r.registroLeituras = evidencia->nomeRegistro;
        r.sha256Registro = evidencia->sha256;
    }
    return r;
}

} // namespace

std::optional<RegistroHistorico> registroDoArquivo(const QString &caminho, QString *motivo)
{
    // Read through lerArquivoRegular with maiorRelatorio as the bound; on failure its reason is
    // passed to the caller.
    const ombrelux::LeituraArquivo lido = ombrelux::lerArquivoRegular(caminho, ombrelux::evidencia::maiorRelatorio);
    if (!lido.lido()) {
        if (motivo)
            *motivo = lido.motivo;
        return std::nullopt;
    }
    const QFileInfo info(caminho);
    // Lower-case hex of the SHA-256 of the whole file as read.
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(lido.conteudo, QCryptographicHash::Sha256).toHex());
    // The embedded record wins; the older-report path runs only when the PDF carries none that
    // reads.
    std::optional<RegistroHistorico> r = registroDoPdf(lido.conteudo);
    if (!r)
        r = registroAntigo(info, lido.conteudo, sha);
    if (!r) {
        if (motivo)
            *motivo = QStringLiteral("não é um relatório: ") + info.fileName();
        return std::nullopt;
    }
    // Name and digest always come from the file: elementoXmp leaves them out of the embedded
    // record.
    r->arquivoPdf = info.fileName();
    r->sha256Pdf = sha;
    return r;
}

ResultadoIndexacao indexarPasta(BancoHistorico &b, const QString &pasta)
{
    ResultadoIndexacao res;
    // When the known names cannot be read, nothing is indexed and the error is returned.
    const QSet<QString> conhecidos = b.arquivosConhecidos(&res.resultado);
    if (!res.resultado.ok())
        return res;
    // Name filters ignore case: "*.pdf" also lists ".PDF".
    const QFileInfoList pdfs =
        QDir(pasta).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    QList<RegistroHistorico> lote;
    // Counts a batch only once it is written; on failure res.resultado holds the error, the batch
    // is not counted, and the caller stops.
    const auto gravarLote = [&]() {
        if (lote.isEmpty())
            return true;
        res.resultado = b.gravarVarios(lote);
        if (!res.resultado.ok())
            return false;
        res.novos += int(lote.size());
        lote.clear();
        return true;
    };
    for (const QFileInfo &info : pdfs) {
        if (conhecidos.contains(info.fileName()))
            continue;
        const std::optional<RegistroHistorico> r = registroDoArquivo(info.absoluteFilePath());
        if (!r) {
            ++res.ignorados;
            continue;
        }
        lote.append(*r);
        // With 250 new files: two batches of 100 here and the last 50 below, novos 250; a refused
        // second batch leaves novos at 100.
        if (lote.size() >= 100 && !gravarLote())
            return res;
    }
    // The last, partial batch; its outcome is what res.resultado reports.
    gravarLote();
    return res;
}

} // namespace historico
