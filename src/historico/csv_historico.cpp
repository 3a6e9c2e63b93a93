/*
 * Turns history records into CSV bytes and writes them to a file. colunasCsv gives the default
 * header and campoCsv escapes each field. csv builds the header and one row per record.
 * exportarCsv fetches every record the filter matches, renders them through csv and saves the
 * result in one step.
 */
#include "historico/csv_historico.h"

#include <QSaveFile>

namespace historico {

QStringList colunasCsv()
{
    return {QStringLiteral("data"),         QStringLiteral("teste"),        QStringLiteral("conclusao"),
            QStringLiteral("cliente"),      QStringLiteral("ordem_servico"), QStringLiteral("part_number"),
            QStringLiteral("serial_peca"),  QStringLiteral("placa"),        QStringLiteral("vin"),
            QStringLiteral("veiculo"),      QStringLiteral("numero_relatorio"), QStringLiteral("arquivo_pdf"),
            QStringLiteral("removido_em")};
}

QString campoCsv(const QString &texto)
{
    QString t = texto;
    static const QString formula = QStringLiteral("=+-@\t\r");
    // A lone "-" is kept as it is. Anything else starting with one of these characters gets the
    // apostrophe, so "=SUM(A1)" becomes "'=SUM(A1)".
    if (!t.isEmpty() && formula.contains(t.at(0)) && t != QLatin1String("-"))
        t.prepend(QLatin1Char('\''));
    if (!t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('"')) && !t.contains(QLatin1Char('\n'))
        && !t.contains(QLatin1Char('\r')))
        return t;
    // Inner quotes are doubled before the field is wrapped, so a,"b" becomes "a,""b""".
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QByteArray csv(const QList<ItemHistorico> &itens, const OpcoesCsv &opcoes)
{
    // The output starts with the UTF-8 byte-order mark, and every line, header included, ends in
    // CRLF.
    QByteArray saida("\xEF\xBB\xBF");
    const QStringList cabecalho = opcoes.cabecalho.isEmpty() ? colunasCsv() : opcoes.cabecalho;
    QStringList campos;
    for (const QString &c : cabecalho)
        campos << campoCsv(c);
    saida += campos.join(QLatin1Char(',')).toUtf8() + "\r\n";
    for (const ItemHistorico &i : itens) {
        const QString conclusao =
            opcoes.textoConclusao ? opcoes.textoConclusao(i.conclusao) : codigoConclusao(i.conclusao);
        const QStringList linha{
            i.lidoEm.toString(Qt::ISODate),
            opcoes.textoTeste ? opcoes.textoTeste(i) : i.titulo,
            conclusao,
            i.nomeCliente,
            i.ordemServico,
            i.partNumber,
            i.serialNumber,
            i.placa,
            i.vin,
            i.veiculo,
            i.numero ? QString::number(*i.numero) : QString(),
            i.arquivoPdf,
            i.removidoEm ? i.removidoEm->toOffsetFromUtc(i.lidoEm.offsetFromUtc()).toString(Qt::ISODate) : QString(),
        };
        campos.clear();
        for (const QString &c : linha)
            campos << campoCsv(c);
        saida += campos.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return saida;
}

bool exportarCsv(BancoHistorico &b, FiltroHistorico f, const QString &caminho, QString *erro, const OpcoesCsv &opcoes)
{
    // Limit and offset are zeroed before the search so the export is not cut down to the page on
    // screen.
    f.limite = 0;
    f.deslocamento = 0;
    Resultado r;
    const QList<ItemHistorico> itens = buscar(b, f, &r);
    if (!r.ok()) {
        if (erro)
            *erro = r.motivo;
        return false;
    }
    const QByteArray conteudo = csv(itens, opcoes);
    // QSaveFile writes to a temporary file and replaces caminho only on commit, so a failed write
    // leaves any earlier file untouched.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit()) {
        if (erro)
            *erro = arquivo.errorString();
        return false;
    }
    return true;
}

} // namespace historico
