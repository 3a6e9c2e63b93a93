/*
 * Converts a record to the JSON object its PDF and the waiting queue carry and back, maps the
 * conclusion and origin enums to their stored texts, and derives the normalised keys the search
 * compares. normalizarBusca is the base of the other three key functions, and textoBusca joins its
 * results with a separator it never outputs.
 */
#include "historico/registro_historico.h"

#include <QJsonArray>
#include <QUuid>

namespace historico {

namespace {

// A unit separator: normalised searches never hold it (control characters
// are dropped), so a search cannot match across two fields.
const QChar separadorBusca(0x1f);

// Absent becomes JSON null; a value travels as a double, exact up to 2^53.
QJsonValue opcional(const std::optional<qint64> &v)
{
    return v ? QJsonValue(double(*v)) : QJsonValue(QJsonValue::Null);
}

std::optional<qint64> lerOpcional(const QJsonValue &v)
{
    // Null, a missing key or a string all read as absent.
    if (!v.isDouble())
        return std::nullopt;
    return qint64(v.toDouble());
}

} // namespace

// indeterminada breaks out of the switch to the last return, so it and any value not named get
// "indeterminada".
QString codigoConclusao(Conclusao c)
{
    switch (c) {
    case Conclusao::aprovado:
        return QStringLiteral("aprovado");
    case Conclusao::reprovado:
        return QStringLiteral("reprovado");
    case Conclusao::registro:
        return QStringLiteral("registro");
    case Conclusao::indeterminada:
        break;
    }
    return QStringLiteral("indeterminada");
}

std::optional<Conclusao> conclusaoDoCodigo(const QString &codigo)
{
    // Inverse by search over codigoConclusao, so each text is written in one place; the match is
    // exact and case-sensitive.
    for (Conclusao c : {Conclusao::aprovado, Conclusao::reprovado, Conclusao::registro, Conclusao::indeterminada})
        if (codigoConclusao(c) == codigo)
            return c;
    return std::nullopt;
}

QString codigoOrigem(Origem o)
{
    switch (o) {
    case Origem::gravacao:
        return QStringLiteral("gravacao");
    case Origem::pdf:
        return QStringLiteral("pdf");
    case Origem::pdfAntigo:
        break;
    }
    return QStringLiteral("pdfantigo");
}

QString RegistroHistorico::novoId()
{
    // A random UUID, unlike the derived ids of older reports.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QJsonObject paraJson(const RegistroHistorico &r)
{
    QJsonArray linhas;
    // Each row as a four-item array in the order item, read, expected, verdict; deJson reads them
    // back by position.
    for (const LinhaHistorico &l : r.linhas)
        linhas.append(QJsonArray{l.item, l.lido, l.esperado, l.veredito});
    // Stored as UTC milliseconds plus the offset in seconds (UTC−3 gives offsetS -10800), so
    // deJson restores both the instant and the local offset.
    const QDateTime lido = r.lidoEm;
    // origem is not among the keys: deJson leaves it gravacao and callers such as registroDoPdf
    // set it.
    return QJsonObject{
        {"id", r.id},
        {"numero", opcional(r.numero)},
        {"teste", r.teste},
        {"titulo", r.titulo},
        {"lidoEmUtcMs", double(lido.toMSecsSinceEpoch())},
        {"offsetS", lido.offsetFromUtc()},
        {"conclusao", codigoConclusao(r.conclusao)},
        {"textoConclusao", r.textoConclusao},
        {"notaTabela", r.notaTabela},
        {"nomeCliente", r.nomeCliente},
        {"nomeTecnico", r.nomeTecnico},
        {"ordemServico", r.ordemServico},
        {"serialEquipamento", r.serialEquipamento},
        {"partNumber", r.partNumber},
        {"serialNumber", r.serialNumber},
        {"observacoes", r.observacoes},
        {"semAvarias", r.semAvarias},
        {"danosFisicos", r.danosFisicos},
        {"terminaisAmassados", r.terminaisAmassados},
        {"sinaisViolacao", r.sinaisViolacao},
        {"fiacaoRompida", r.fiacaoRompida},
        {"conectorQuebrado", r.conectorQuebrado},
        {"outrasAvarias", r.outrasAvarias},
        {"fotos", QJsonArray::fromStringList(r.fotos)},
        {"veiculo", r.veiculo},
        {"placa", r.placa},
        {"vin", r.vin},
        {"odometroKm", opcional(r.odometroKm)},
        {"linhas", linhas},
        {"arquivoPdf", r.arquivoPdf},
        {"sha256Pdf", r.sha256Pdf},
        {"registroLeituras", r.registroLeituras},
        {"sha256Registro", r.sha256Registro},
        {"registroCompleto", r.registroCompleto},
        {"registroPerdido", r.registroPerdido},
        {"versaoEstacao", r.versaoEstacao},
        {"serialEquip", r.serialEquip},
        {"versaoHardware", r.versaoHardware},
        {"versaoSoftware", r.versaoSoftware},
    };
}

std::optional<RegistroHistorico> deJson(const QJsonObject &o)
{
    RegistroHistorico r;
    r.id = o.value(QStringLiteral("id")).toString();
    // Refused: an id QUuid cannot read, or a time that is missing or not a number; an unknown
    // conclusion text is refused just after.
    if (QUuid::fromString(r.id).isNull() || !o.value(QStringLiteral("lidoEmUtcMs")).isDouble())
        return std::nullopt;
    const std::optional<Conclusao> c = conclusaoDoCodigo(o.value(QStringLiteral("conclusao")).toString());
    if (!c)
        return std::nullopt;
    // A key that is missing or not a string reads as empty.
    const auto texto = [&o](const char *chave) { return o.value(QLatin1String(chave)).toString(); };
    r.numero = lerOpcional(o.value(QStringLiteral("numero")));
    r.teste = texto("teste");
    r.titulo = texto("titulo");
    // A missing offset reads as 0, so the time comes back as UTC.
    r.lidoEm = QDateTime::fromMSecsSinceEpoch(qint64(o.value(QStringLiteral("lidoEmUtcMs")).toDouble()),
                                              Qt::OffsetFromUTC, o.value(QStringLiteral("offsetS")).toInt());
    r.conclusao = *c;
    r.textoConclusao = texto("textoConclusao");
    r.notaTabela = texto("notaTabela");
    r.nomeCliente = texto("nomeCliente");
    r.nomeTecnico = texto("nomeTecnico");
    r.ordemServico = texto("ordemServico");
    r.serialEquipamento = texto("serialEquipamento");
    r.partNumber = texto("partNumber");
    r.serialNumber = texto("serialNumber");
    r.observacoes = texto("observacoes");
    r.semAvarias = texto("semAvarias");
    r.danosFisicos = texto("danosFisicos");
    r.terminaisAmassados = texto("terminaisAmassados");
    r.sinaisViolacao = texto("sinaisViolacao");
    r.fiacaoRompida = texto("fiacaoRompida");
    r.conectorQuebrado = texto("conectorQuebrado");
    r.outrasAvarias = texto("outrasAvarias");
    for (const QJsonValue &f : o.value(QStringLiteral("fotos")).toArray())
        r.fotos << f.toString();
    r.veiculo = texto("veiculo");
    r.placa = texto("placa");
    r.vin = texto("vin");
    r.odometroKm = lerOpcional(o.value(QStringLiteral("odometroKm")));
    for (const QJsonValue &v : o.value(QStringLiteral("linhas")).toArray()) {
        const QJsonArray a = v.toArray();
        // A row shorter than four items gets empty strings for the missing ones.
        r.linhas.append({a.at(0).toString(), a.at(1).toString(), a.at(2).toString(), a.at(3).toString()});
    }
    r.arquivoPdf = texto("arquivoPdf");
    r.sha256Pdf = texto("sha256Pdf");
    r.registroLeituras = texto("registroLeituras");
    r.sha256Registro = texto("sha256Registro");
    // Missing flags take the struct's own defaults, complete and not lost.
    r.registroCompleto = o.value(QStringLiteral("registroCompleto")).toBool(true);
    r.registroPerdido = o.value(QStringLiteral("registroPerdido")).toBool(false);
    r.versaoEstacao = texto("versaoEstacao");
    r.serialEquip = texto("serialEquip");
    r.versaoHardware = texto("versaoHardware");
    r.versaoSoftware = texto("versaoSoftware");
    return r;
}

QString normalizarBusca(const QString &texto)
{
    // Compatibility decomposition splits "Ã" into "A" and a combining tilde, which the loop then
    // drops.
    const QString decomposto = texto.normalized(QString::NormalizationForm_KD);
    QString r;
    r.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        const QChar::Category cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing)
            continue;
        // Control and format characters become spaces, which is why separadorBusca can never
        // appear in a normalised search.
        if (cat == QChar::Other_Control || cat == QChar::Other_Format)
            r += QLatin1Char(' ');
        else
            r += c;
    }
    // "  JOÃO\tSilva " ends as "joao silva": tab made a space, case folded, white space trimmed
    // and made single.
    return r.toCaseFolded().simplified();
}

QString chaveSerial(const QString &serial)
{
    QString r = normalizarBusca(serial);
    // "AB 12-c" becomes "ab12-c": only spaces go, punctuation stays.
    r.remove(QLatin1Char(' '));
    return r;
}

QString chavePlaca(const QString &placa)
{
    QString r;
    for (const QChar c : normalizarBusca(placa))
        if (c.isLetterOrNumber())
            r += c;
    // Upper-cased after the search normalisation folded case, so an accented "ábc-1d23" also gives
    // "ABC1D23".
    return r.toUpper();
}

QString textoBusca(const RegistroHistorico &r)
{
    // Seven fields in a fixed order; the plate appears twice so a search typed with or without its
    // punctuation finds it.
    return QStringList{normalizarBusca(r.nomeCliente), normalizarBusca(r.ordemServico),
                       normalizarBusca(r.partNumber),  normalizarBusca(r.serialNumber),
                       normalizarBusca(r.placa),       chavePlaca(r.placa).toCaseFolded(),
                       normalizarBusca(r.vin)}
        .join(separadorBusca);
}

} // namespace historico
