/*
 * Turns the history list's and the form's questions into SQL assembled from sqlHistorico's pieces,
 * and turns the rows back into items and records. A filter becomes a Condicoes, which holds the
 * WHERE fragments and the named values to bind for them. buscar and contar share it, so a page and
 * its count always cover the same rows. registro reads one record by column name and then its rows
 * with a second query. The seen-before lookups count the records under a serial or plate key and
 * read the latest only when the count is above zero.
 */
#include "historico/consulta_historico.h"

#include "historico/sql_historico.h"

#include <QPair>
#include <QSqlQuery>
#include <QVariant>

namespace historico {

namespace {

// The fragments and their values are kept apart so that one prepared text can be bound after
// prepare, in buscar and in contar alike.
struct Condicoes {
    QStringList textos;
    QList<QPair<QString, QVariant>> valores;

    // Returns nothing when no filter applies, so the statement then has no WHERE at all.
    QString onde() const
    {
        return textos.isEmpty() ? QString() : QStringLiteral(" WHERE ") + textos.join(QStringLiteral(" AND "));
    }
    // Must run between prepare and exec, which is the order buscar and contar keep.
    void ligar(QSqlQuery &q) const
    {
        for (const auto &v : valores)
            q.bindValue(v.first, v.second);
    }
};

Condicoes condicoes(const FiltroHistorico &f)
{
    Condicoes c;
    // Text that normalises to nothing, such as spaces only, adds no condition.
    if (!normalizarBusca(f.texto).isEmpty()) {
        // A plate is written with or without its dash or space: the search
        // also looks for its letters and digits alone, as records keep them.
        const QString placa = chavePlaca(f.texto);
        // The plate form is added only when its key has at least 4 characters and differs from the
        // normalised text; when they are equal, the plain search already covers it.
        if (placa.size() >= 4 && placa.toLower() != normalizarBusca(f.texto)) {
            c.textos << sqlHistorico::condTextoOuPlaca;
            c.valores.append({QStringLiteral(":textoPlaca"), padraoBusca(placa)});
        } else {
            c.textos << sqlHistorico::condTexto;
        }
        // :texto is bound in both branches, because both fragments use it.
        c.valores.append({QStringLiteral(":texto"), padraoBusca(f.texto)});
    }
    if (!f.testes.isEmpty()) {
        // condTestes is given the count so that its placeholders match the ones bound here; for 3
        // tests they are :teste0, :teste1 and :teste2.
        c.textos << sqlHistorico::condTestes(int(f.testes.size()));
        for (int i = 0; i < f.testes.size(); ++i)
            c.valores.append({QStringLiteral(":teste%1").arg(i), f.testes.at(i)});
    }
    if (f.conclusao) {
        c.textos << sqlHistorico::condConclusao;
        c.valores.append({QStringLiteral(":conclusao"), codigoConclusao(*f.conclusao)});
    }
    // Bounds are compared as UTC milliseconds, so the offset a reading was taken at plays no part.
    if (f.de.isValid()) {
        c.textos << sqlHistorico::condDe;
        c.valores.append({QStringLiteral(":de"), f.de.toMSecsSinceEpoch()});
    }
    if (f.ate.isValid()) {
        c.textos << sqlHistorico::condAte;
        c.valores.append({QStringLiteral(":ate"), f.ate.toMSecsSinceEpoch()});
    }
    // Serial and plate match by key, with equality and not LIKE, so spelling variants of one value
    // still meet.
    if (!f.serialPeca.trimmed().isEmpty()) {
        c.textos << sqlHistorico::condSerial;
        c.valores.append({QStringLiteral(":serialChave"), chaveSerial(f.serialPeca)});
    }
    if (!f.placa.trimmed().isEmpty()) {
        c.textos << sqlHistorico::condPlaca;
        c.valores.append({QStringLiteral(":placaChave"), chavePlaca(f.placa)});
    }
    // Removidos::incluir adds no condition.
    if (f.removidos == Removidos::ocultar)
        c.textos << sqlHistorico::condSemRemovidos;
    else if (f.removidos == Removidos::apenas)
        c.textos << sqlHistorico::condSoRemovidos;
    return c;
}

// Rebuilds the moment with the stored offset in seconds; an offset of -10800, for example, shows
// the time as it was at UTC-3.
QDateTime momento(const QVariant &ms, const QVariant &offset)
{
    return QDateTime::fromMSecsSinceEpoch(ms.toLongLong(), Qt::OffsetFromUTC, offset.toInt());
}

// A NULL becomes nothing rather than 0, so "no number" stays apart from 0.
std::optional<qint64> inteiroOuNada(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

void definir(Resultado *r, const QString &driver, const QSqlQuery &q)
{
    if (r)
        *r = Resultado::de(driver, q.lastError());
}

// An empty key gives zero times without a query, and an empty Resultado. If the count fails, vezes
// stays 0. If only the second query fails, vezes is kept but no latest record is filled in.
VistoAntes visto(BancoHistorico &b, const QString &contagem, const QString &ultimo, const QString &parametro,
                 const QString &chave, Resultado *r)
{
    VistoAntes v;
    if (r)
        *r = {};
    if (chave.isEmpty())
        return v;
    QSqlQuery q(b.banco());
    q.setForwardOnly(true);
    q.prepare(contagem);
    q.bindValue(parametro, chave);
    if (!q.exec() || !q.next()) {
        definir(r, b.driver(), q);
        return v;
    }
    v.vezes = q.value(0).toLongLong();
    if (v.vezes == 0)
        return v;
    q.prepare(ultimo);
    q.bindValue(parametro, chave);
    if (!q.exec() || !q.next()) {
        definir(r, b.driver(), q);
        return v;
    }
    v.ultimoId = q.value(0).toString();
    v.ultimaVez = momento(q.value(1), q.value(2));
    // A conclusion code that is not recognised reads as indeterminada.
    v.ultimaConclusao = conclusaoDoCodigo(q.value(3).toString()).value_or(Conclusao::indeterminada);
    return v;
}

} // namespace

QString padraoBusca(const QString &texto)
{
    QString t = normalizarBusca(texto);
    // The backslash is escaped first, so the escapes added for % and _ are not doubled; "5%_a",
    // left as it is by normalisation, becomes "%5\%\_a%".
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

QList<ItemHistorico> buscar(BancoHistorico &b, const FiltroHistorico &f, Resultado *r)
{
    QList<ItemHistorico> itens;
    const Condicoes c = condicoes(f);
    QSqlQuery q(b.banco());
    q.setForwardOnly(true);
    q.prepare(sqlHistorico::colunasLista + sqlHistorico::deLista + c.onde() + sqlHistorico::ordemLista);
    c.ligar(q);
    // SQLite takes a negative LIMIT as no limit. Other drivers get NULL below instead. A negative
    // offset is raised to 0.
    q.bindValue(QStringLiteral(":limite"), f.limite > 0 ? qint64(f.limite) : qint64(-1));
    q.bindValue(QStringLiteral(":deslocamento"), qint64(qMax(0, f.deslocamento)));
    if (f.limite <= 0 && b.driver() != QLatin1String("QSQLITE"))
        q.bindValue(QStringLiteral(":limite"), QVariant(QMetaType::fromType<qint64>())); // LIMIT NULL: all
    if (!q.exec()) {
        definir(r, b.driver(), q);
        return itens;
    }
    // The indices follow the column order of sqlHistorico::colunasLista, and the two must change
    // together.
    while (q.next()) {
        ItemHistorico i;
        i.id = q.value(0).toString();
        i.numero = inteiroOuNada(q.value(1));
        i.teste = q.value(2).toString();
        i.titulo = q.value(3).toString();
        i.lidoEm = momento(q.value(4), q.value(5));
        i.conclusao = conclusaoDoCodigo(q.value(6).toString()).value_or(Conclusao::indeterminada);
        i.nomeCliente = q.value(7).toString();
        i.ordemServico = q.value(8).toString();
        i.partNumber = q.value(9).toString();
        i.serialNumber = q.value(10).toString();
        i.placa = q.value(11).toString();
        i.vin = q.value(12).toString();
        i.veiculo = q.value(13).toString();
        i.arquivoPdf = q.value(14).toString();
        i.sha256Pdf = q.value(15).toString();
        // The removal time carries no stored offset, so it is read in the local zone.
        if (!q.value(16).isNull())
            i.removidoEm = QDateTime::fromMSecsSinceEpoch(q.value(16).toLongLong());
        itens.append(i);
    }
    if (r)
        *r = {};
    return itens;
}

qint64 contar(BancoHistorico &b, const FiltroHistorico &f, Resultado *r)
{
    const Condicoes c = condicoes(f);
    QSqlQuery q(b.banco());
    q.setForwardOnly(true);
    // The same conditions with no order, limit or offset, so the total counts every match beyond
    // the current page.
    q.prepare(sqlHistorico::contarLista + sqlHistorico::deLista + c.onde());
    c.ligar(q);
    if (!q.exec() || !q.next()) {
        definir(r, b.driver(), q);
        return 0;
    }
    if (r)
        *r = {};
    return q.value(0).toLongLong();
}

std::optional<RegistroHistorico> registro(BancoHistorico &b, const QString &id, Resultado *r)
{
    QSqlQuery q(b.banco());
    q.setForwardOnly(true);
    q.prepare(sqlHistorico::lerRelatorio);
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec()) {
        definir(r, b.driver(), q);
        return std::nullopt;
    }
    if (r)
        *r = {};
    // An unknown id gives nothing with an empty Resultado, which a caller can tell apart from a
    // failed query.
    if (!q.next())
        return std::nullopt;
    // Columns are read by name, so their order in lerRelatorio does not matter here.
    const auto v = [&q](const char *coluna) { return q.value(QLatin1String(coluna)); };
    const auto t = [&v](const char *coluna) { return v(coluna).toString(); };
    RegistroHistorico x;
    x.id = t("id");
    x.numero = inteiroOuNada(v("numero"));
    x.teste = t("teste");
    x.titulo = t("titulo");
    x.lidoEm = momento(v("lido_em_utc_ms"), v("offset_local_s"));
    x.conclusao = conclusaoDoCodigo(t("conclusao")).value_or(Conclusao::indeterminada);
    x.textoConclusao = t("texto_conclusao");
    x.notaTabela = t("nota_tabela");
    x.nomeCliente = t("nome_cliente");
    x.nomeTecnico = t("nome_tecnico");
    x.ordemServico = t("ordem_servico");
    x.serialEquipamento = t("serial_equipamento");
    x.partNumber = t("part_number");
    x.serialNumber = t("serial_number");
    x.observacoes = t("observacoes");
    x.semAvarias = t("sem_avarias");
    x.danosFisicos = t("danos_fisicos");
    x.terminaisAmassados = t("terminais_amassados");
    x.sinaisViolacao = t("sinais_violacao");
    x.fiacaoRompida = t("fiacao_rompida");
    x.conectorQuebrado = t("conector_quebrado");
    x.outrasAvarias = t("outras_avarias");
    const QString fotos = t("fotos");
    // Photos are stored joined by newlines; an empty string must give an empty list, because
    // splitting it would give one empty name.
    x.fotos = fotos.isEmpty() ? QStringList() : fotos.split(QLatin1Char('\n'));
    x.veiculo = t("veiculo");
    x.placa = t("placa");
    x.vin = t("vin");
    x.odometroKm = inteiroOuNada(v("odometro_km"));
    x.arquivoPdf = t("arquivo_pdf");
    x.sha256Pdf = t("sha256_pdf");
    x.registroLeituras = t("registro_leituras");
    x.sha256Registro = t("sha256_registro");
    x.registroCompleto = v("registro_completo").toInt() != 0;
    x.registroPerdido = v("registro_perdido").toInt() != 0;
    x.versaoEstacao = t("versao_estacao");
    x.serialEquip = t("serial_equip");
    x.versaoHardware = t("versao_hardware");
    x.versaoSoftware = t("versao_software");
    // An origin code that matches none of the three leaves the record's default origin in place.
    const QString origem = t("origem");
    for (Origem o : {Origem::gravacao, Origem::pdf, Origem::pdfAntigo})
        if (codigoOrigem(o) == origem)
            x.origem = o;

    QSqlQuery l(b.banco());
    l.setForwardOnly(true);
    l.prepare(sqlHistorico::lerLinhas);
    l.bindValue(QStringLiteral(":id"), id);
    // If the rows cannot be read, the whole record is dropped and the failure is reported.
    if (!l.exec()) {
        definir(r, b.driver(), l);
        return std::nullopt;
    }
    while (l.next())
        x.linhas.append({l.value(0).toString(), l.value(1).toString(), l.value(2).toString(), l.value(3).toString()});
    return x;
}

std::optional<QDateTime> removidoEm(BancoHistorico &b, const QString &id)
{
    QSqlQuery q(b.banco());
    q.setForwardOnly(true);
    q.prepare(sqlHistorico::lerRemocao);
    q.bindValue(QStringLiteral(":id"), id);
    // A missing row and a failed query both give nothing, and there is no Resultado to tell them
    // apart.
    if (!q.exec() || !q.next())
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(q.value(0).toLongLong());
}

VistoAntes pecaVistaAntes(BancoHistorico &b, const QString &serialPeca, Resultado *r)
{
    // A blank serial gives an empty key, which visto answers with zero times.
    return visto(b, sqlHistorico::contarPorSerial, sqlHistorico::ultimoPorSerial, QStringLiteral(":serialChave"),
                 chaveSerial(serialPeca), r);
}

VistoAntes placaVistaAntes(BancoHistorico &b, const QString &placa, Resultado *r)
{
    return visto(b, sqlHistorico::contarPorPlaca, sqlHistorico::ultimoPorPlaca, QStringLiteral(":placaChave"),
                 chavePlaca(placa), r);
}

} // namespace historico
