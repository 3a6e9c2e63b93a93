/*
 * Keeps pending history operations, each a new record or a removal, in a text file next to the
 * database, one compact JSON object per line. Pendente converts each operation to and from JSON,
 * and FilaHistorico derives the file's path from the database path. carregar reads back every
 * readable line. salvar replaces the file whole, or deletes it when nothing is pending.
 */
#include "historico/fila_historico.h"

#include "comum/arquivo_regular.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace historico {

QJsonObject Pendente::paraJson() const
{
    if (tipo == Tipo::remocao)
        return {{"tipo", "remocao"},
                {"id", id},
                {"arquivo", arquivo},
                {"quandoUtcMs", double(quando.toMSecsSinceEpoch())},
                {"offsetS", quando.offsetFromUtc()}};
    return {{"tipo", "registro"}, {"registro", historico::paraJson(registro)}};
}

std::optional<Pendente> Pendente::deJson(const QJsonObject &o)
{
    Pendente p;
    const QString tipo = o.value(QStringLiteral("tipo")).toString();
    if (tipo == QLatin1String("remocao")) {
        p.tipo = Tipo::remocao;
        p.id = o.value(QStringLiteral("id")).toString();
        p.arquivo = o.value(QStringLiteral("arquivo")).toString();
        // A removal needs an id or a file name, and a numeric time. A missing offsetS reads as 0,
        // which means UTC.
        if ((p.id.isEmpty() && p.arquivo.isEmpty()) || !o.value(QStringLiteral("quandoUtcMs")).isDouble())
            return std::nullopt;
        p.quando = QDateTime::fromMSecsSinceEpoch(qint64(o.value(QStringLiteral("quandoUtcMs")).toDouble()),
                                                  Qt::OffsetFromUTC, o.value(QStringLiteral("offsetS")).toInt());
        return p;
    }
    // Any other tipo, or a record that deJson rejects, makes the line unreadable.
    if (tipo != QLatin1String("registro"))
        return std::nullopt;
    const std::optional<RegistroHistorico> r = historico::deJson(o.value(QStringLiteral("registro")).toObject());
    if (!r)
        return std::nullopt;
    p.registro = *r;
    return p;
}

FilaHistorico::FilaHistorico(const QString &caminhoBanco)
{
    QString base = caminhoBanco;
    // "historico.db" gives "historico.fila"; a path without ".db" just gets ".fila" appended.
    if (base.endsWith(QStringLiteral(".db")))
        base.chop(3);
    m_caminho = base + QStringLiteral(".fila");
}

QList<Pendente> FilaHistorico::carregar(QString *aviso) const
{
    QList<Pendente> lista;
    // An absent file is an empty queue with no warning, while other read failures are reported. A
    // 256 MiB limit is passed to the read.
    const ombrelux::LeituraArquivo lido = ombrelux::lerArquivoRegular(m_caminho, 256LL * 1024 * 1024);
    if (!lido.lido()) {
        if (aviso && lido.estado != ombrelux::LeituraArquivo::Estado::ausente)
            *aviso = lido.motivo;
        return lista;
    }
    int ruins = 0;
    // Blank lines are skipped. Each bad line is counted and dropped, and the rest still load.
    for (const QByteArray &linha : lido.conteudo.split('\n')) {
        if (linha.trimmed().isEmpty())
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(linha);
        const std::optional<Pendente> p = doc.isObject() ? Pendente::deJson(doc.object()) : std::nullopt;
        if (p)
            lista.append(*p);
        else
            ++ruins;
    }
    if (ruins && aviso)
        *aviso = QStringLiteral("%1 linha(s) ilegível(is) na fila do histórico").arg(ruins);
    return lista;
}

bool FilaHistorico::salvar(const QList<Pendente> &pendentes, QString *erro) const
{
    // An empty queue removes the file, and a file that is already gone counts as success.
    if (pendentes.isEmpty()) {
        if (!QFileInfo::exists(m_caminho) || QFile::remove(m_caminho))
            return true;
        if (erro)
            *erro = QStringLiteral("não foi possível apagar ") + m_caminho;
        return false;
    }
    QByteArray conteudo;
    for (const Pendente &p : pendentes)
        conteudo += QJsonDocument(p.paraJson()).toJson(QJsonDocument::Compact) + '\n';
    // Written through QSaveFile, so a failed save leaves the previous queue intact.
    QSaveFile arquivo(m_caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit()) {
        if (erro)
            *erro = arquivo.errorString();
        return false;
    }
    return true;
}

} // namespace historico
