/*
 * Reads a chain's central PostgreSQL history through a BancoHistorico opened for reading on a
 * named connection. abrirLeituraCentral opens that connection and runs a probe on it;
 * fecharLeituraCentral closes it and removes it, and the opener calls the closer on each of its
 * failure paths. The list queries are shared with the local history, and this code adds what only
 * the server holds: the bay that wrote each listed record, and the stored PDF bytes checked
 * against their digest. It also builds a file name to save those bytes under and a CSV export with
 * the bay in front.
 */
#include "historico/consulta_rede.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

namespace historico {

namespace {

// The statements only the server's tables answer.
const QString sqlEstacoes = QStringLiteral(
    "SELECT r.id, r.estacao, e.nome FROM relatorio r LEFT JOIN estacao e ON e.id = r.estacao WHERE r.id IN (%1)");
const QString sqlTamanhoArquivo = QStringLiteral("SELECT nome, tamanho FROM arquivo WHERE sha256 = :sha256");
const QString sqlConteudoArquivo = QStringLiteral("SELECT conteudo FROM arquivo WHERE sha256 = :sha256");
// Only whether the statement runs matters, not the rows it returns; LIMIT 1 keeps the probe short.
const QString sqlSondar = QStringLiteral("SELECT id FROM estacao LIMIT 1");

// Accepts exactly 64 characters, each a digit or a to f. The caller lowers the digest first, so an
// upper-case digest also passes.
bool digestoValido(const QString &sha256)
{
    if (sha256.size() != 64)
        return false;
    for (const QChar c : sha256)
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')))
            return false;
    return true;
}

} // namespace

Resultado abrirLeituraCentral(BancoHistorico &b, const ConfigCentral &c, const QString &nome)
{
    QString motivo;
    if (!abrirConexaoCentral(c, nome, &motivo)) {
        // If the driver is missing, no named connection was added, which is why the closer checks
        // contains before it removes one.
        fecharLeituraCentral(b, nome);
        return {sqlHistorico::Falha::indisponivel, motivo};
    }
    // database(nome, false) fetches the connection just opened without opening it again.
    Resultado r = b.abrir(QSqlDatabase::database(nome, false), BancoHistorico::Modo::leitura);
    if (r.ok()) {
        // A database that is no chain's history would otherwise fail at the
        // first search with words about a statement nobody wrote.
        QSqlQuery q(b.banco());
        if (!q.exec(sqlSondar)) {
            r = Resultado::de(b.driver(), q.lastError());
            // The failure kind stays the one Resultado::de gave; only the wording changes, to name
            // the database with the driver's own words in parentheses.
            r.motivo = QStringLiteral("o banco %1 não é um histórico central (%2)").arg(c.banco, r.motivo.trimmed());
        }
    }
    if (!r.ok())
        fecharLeituraCentral(b, nome);
    return r;
}

void fecharLeituraCentral(BancoHistorico &b, const QString &nome)
{
    // The BancoHistorico is closed before the named connection is closed and removed.
    b.fechar();
    if (!QSqlDatabase::contains(nome))
        return;
    QSqlDatabase::database(nome, false).close();
    QSqlDatabase::removeDatabase(nome);
}

EstacoesRede estacoesDe(BancoHistorico &b, const QList<ItemHistorico> &itens, Resultado *r)
{
    EstacoesRede estacoes;
    if (r)
        *r = {};
    if (itens.isEmpty())
        return estacoes;
    // One placeholder per item fills the IN list, :id0 to :idN-1. An empty list has already
    // returned, since IN () is not valid SQL.
    QStringList marcas;
    for (int i = 0; i < itens.size(); ++i)
        marcas << QStringLiteral(":id%1").arg(i);
    QSqlQuery q(b.banco());
    q.setForwardOnly(true);
    q.prepare(sqlEstacoes.arg(marcas.join(QStringLiteral(", "))));
    for (int i = 0; i < itens.size(); ++i)
        q.bindValue(marcas.at(i), itens.at(i).id);
    if (!q.exec()) {
        if (r)
            *r = Resultado::de(b.driver(), q.lastError());
        return estacoes;
    }
    while (q.next()) {
        const QString id = q.value(1).toString();
        const QString nome = q.value(2).toString().trimmed();
        // Keyed by record id. Records the server lacks are absent from the map, and a bay with no
        // name, or no joined row, shows its id instead.
        estacoes.insert(q.value(0).toString(), {id, nome.isEmpty() ? id : nome});
    }
    return estacoes;
}

ArquivoCentral lerArquivoCentral(BancoHistorico &b, const QString &sha256, qint64 maximo)
{
    ArquivoCentral a;
    const QString digesto = sha256.trimmed().toLower();
    if (!digestoValido(digesto))
        return a; // a record without a digest names no file
    QSqlQuery q(b.banco());
    q.setForwardOnly(true);
    q.prepare(sqlTamanhoArquivo);
    q.bindValue(QStringLiteral(":sha256"), digesto);
    if (!q.exec()) {
        a.resultado = Resultado::de(b.driver(), q.lastError());
        return a;
    }
    // A digest with no row gives encontrado false and an empty Resultado.
    if (!q.next())
        return a;
    a.encontrado = true;
    a.nome = q.value(0).toString();
    // Asked before the bytes: a file larger than any report is never read.
    if (q.value(1).toLongLong() > maximo) {
        a.grandeDemais = true;
        return a;
    }
    // Releases the first result before the same query is prepared again.
    q.finish();
    q.prepare(sqlConteudoArquivo);
    q.bindValue(QStringLiteral(":sha256"), digesto);
    if (!q.exec()) {
        a.resultado = Resultado::de(b.driver(), q.lastError());
        return a;
    }
    // A row that was gone by the second query counts as not found.
    if (!q.next()) {
        a.encontrado = false;
        return a;
    }
    a.conteudo = q.value(0).toByteArray();
    // Checked again on the bytes actually read, since the stored size may not match them.
    if (a.conteudo.size() > maximo) {
        a.grandeDemais = true;
        a.conteudo.clear();
        return a;
    }
    // Bytes that do not hash to the digest are cleared, with confere false.
    a.confere = QString::fromLatin1(QCryptographicHash::hash(a.conteudo, QCryptographicHash::Sha256).toHex()) == digesto;
    if (!a.confere)
        a.conteudo.clear();
    return a;
}

QString nomeSeguroPdf(const QString &nome, const QString &sha256)
{
    // Either separator ends a folder, whatever the system the name came from.
    QString base = nome;
    // With no separator, both searches give -1, so the whole name is kept.
    base = base.mid(qMax(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\'))) + 1);
    QString limpo;
    for (const QChar c : base) {
        const bool aceito = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-')
            || c == QLatin1Char('_');
        limpo += aceito ? c : QLatin1Char('-');
    }
    while (limpo.startsWith(QLatin1Char('.')))
        limpo.remove(0, 1);
    if (limpo.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        limpo.chop(4);
    // For "C:\rel\Relatório 1.PDF" with a digest starting "ABCDEF012345", the name becomes
    // "Relat-rio-1", and the result is "abcdef012345_Relat-rio-1.pdf".
    limpo = limpo.left(120);
    QString prefixo;
    for (const QChar c : sha256.left(12))
        if (c.isLetterOrNumber() && c.unicode() < 128)
            prefixo += c.toLower();
    if (prefixo.isEmpty())
        prefixo = QStringLiteral("relatorio");
    return prefixo + (limpo.isEmpty() ? QString() : QLatin1Char('_') + limpo) + QStringLiteral(".pdf");
}

QByteArray csvRede(const QList<ItemHistorico> &itens, const EstacoesRede &estacoes, const QString &colunaEstacao,
                   const OpcoesCsv &opcoes)
{
    // Each row exactly as the local export writes it, the bay in front.
    const QByteArray bom("\xEF\xBB\xBF");
    // Relies on csv's output starting with the BOM and the header exactly as csv({}) returns them,
    // so cutting inicio's length off each call leaves one data row. An item with no bay gets an
    // empty first field.
    const QByteArray inicio = csv({}, opcoes);
    QByteArray saida = bom + campoCsv(colunaEstacao).toUtf8() + ',' + inicio.mid(bom.size());
    for (const ItemHistorico &i : itens) {
        const EstacaoRede e = estacoes.value(i.id);
        saida += campoCsv(e.nome).toUtf8() + ',' + csv({i}, opcoes).mid(inicio.size());
    }
    return saida;
}

} // namespace historico
