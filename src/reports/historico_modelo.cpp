/*
 * Formats history records for display and serves them as a table model. Rows arrive in one of two
 * ways. They are read synchronously through m_banco (definirFiltro, recarregar, fetchMore via
 * _ler). Or they are handed in by aplicar and acrescentar, in which case fetchMore calls
 * m_pedirMais and m_pedindoMais holds further requests until acrescentar answers. m_total is the
 * count the filter found, and canFetchMore compares it with the rows loaded. In network mode an
 * extra bay column is looked up by record id in m_estacoes.
 */
#include "reports/historico_modelo.h"

#include "comum/all_texts.h"

#include <QColor>

using historico::Conclusao;
using historico::ItemHistorico;

namespace textosHistorico {

QString conclusao(Conclusao c)
{
    // indeterminada and any value not listed fall through to the "not informed" text.
    switch (c) {
    case Conclusao::aprovado:
        return tr_(QStringLiteral("aprovado"));
    case Conclusao::reprovado:
        return tr_(QStringLiteral("reprovado"));
    case Conclusao::registro:
        return tr_(QStringLiteral("conclusaosemveredito"));
    case Conclusao::indeterminada:
        break;
    }
    return tr_(QStringLiteral("conclusaonaoinformada"));
}

QStringList chavesTestes()
{
    return {QStringLiteral("titulobancada"),     QStringLiteral("tituloefic"),    QStringLiteral("tituloamonia"),
            QStringLiteral("tituloparticulado"), QStringLiteral("tituloemitec"),  QStringLiteral("titulojumpy"),
            QStringLiteral("titulosensortemp"),  QStringLiteral("tituloobd"),     QStringLiteral("primeiraexecucao")};
}

QString teste(const QString &chave, const QString &titulo)
{
    // This test's displayed name comes from a catalogue key other than its own.
    if (chave == QLatin1String("primeiraexecucao"))
        return tr_(QStringLiteral("testeprimeiraexecucao"));
    if (chavesTestes().contains(chave))
        return tr_(chave);
    // An unknown key shows the printed title, and "-" when that is blank.
    return titulo.trimmed().isEmpty() ? QStringLiteral("-") : titulo;
}

QString data(const QDateTime &momento)
{
    // The format is fixed rather than taken from the locale.
    return momento.isValid() ? momento.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("-");
}

QStringList cabecalhoCsv()
{
    QStringList c;
    for (const char *chave : {"coldata", "colteste", "colconclusao", "colcliente", "colordem", "colpartnumber",
                              "colserialpeca", "colplaca", "colvin", "colveiculo", "colnumero", "colarquivo",
                              "colremovido"})
        c << tr_(QString::fromLatin1(chave));
    return c;
}

} // namespace textosHistorico

ModeloHistorico::ModeloHistorico(historico::BancoHistorico *banco, QObject *parent)
    : QAbstractTableModel(parent), m_banco(banco)
{
    // Eight labels: the last is the bay column, shown only in network mode because columnCount is
    // nColunas plus one there.
    for (const char *chave :
         {"coldata", "colteste", "colconclusao", "colcliente", "colordem", "colserialpeca", "colplaca", "colestacao"})
        m_cabecalho << tr_(QString::fromLatin1(chave));
}

void ModeloHistorico::definirRede(bool rede)
{
    // Switching source clears everything, since rows, bays and counts from one source do not apply
    // to the other.
    if (rede == m_rede)
        return;
    beginResetModel();
    m_rede = rede;
    m_itens.clear();
    m_estacoes.clear();
    m_total = 0;
    m_pedindoMais = false;
    endResetModel();
}

const historico::EstacaoRede *ModeloHistorico::estacao(int linha) const
{
    const ItemHistorico *i = item(linha);
    if (!m_rede || !i)
        return nullptr;
    // The bay is found by the record's id, not by its row, so it survives rows being removed.
    const auto it = m_estacoes.constFind(i->id);
    return it == m_estacoes.constEnd() ? nullptr : &it.value();
}

void ModeloHistorico::acrescentar(const QList<ItemHistorico> &itens, const historico::Resultado &r,
                                  const historico::EstacoesRede &estacoes)
{
    // The pending flag is cleared first, so the view may ask for more even after a failure.
    m_pedindoMais = false;
    // A failure or an empty page shrinks m_total to the rows held, so canFetchMore turns false and
    // the view stops asking.
    if (!r.ok() || itens.isEmpty()) {
        // Fewer than counted (removed meanwhile), or not readable now.
        m_total = m_itens.size();
        return;
    }
    // With 100 rows held and 100 arriving, rows 100 to 199 are announced.
    beginInsertRows({}, int(m_itens.size()), int(m_itens.size() + itens.size() - 1));
    m_itens += itens;
    m_estacoes.insert(estacoes);
    endInsertRows();
}

QList<ItemHistorico> ModeloHistorico::_ler(int deslocamento, int limite)
{
    historico::FiltroHistorico f = m_filtro;
    f.deslocamento = deslocamento;
    f.limite = limite;
    // Each read overwrites m_resultado, which canFetchMore and resultado() then report.
    return historico::buscar(*m_banco, f, &m_resultado);
}

void ModeloHistorico::definirFiltro(const historico::FiltroHistorico &f)
{
    beginResetModel();
    m_filtro = f;
    // The count is read first, and rows are read only when it succeeded. A failed count leaves the
    // list empty, with the failure in m_resultado.
    m_total = historico::contar(*m_banco, m_filtro, &m_resultado);
    m_itens = m_resultado.ok() ? _ler(0, pagina) : QList<ItemHistorico>();
    endResetModel();
}

void ModeloHistorico::recarregar()
{
    // With 250 rows loaded it rereads 250. With 30 it rereads a full page of 100.
    const int quantos = std::max<int>(pagina, int(m_itens.size()));
    beginResetModel();
    m_total = historico::contar(*m_banco, m_filtro, &m_resultado);
    m_itens = m_resultado.ok() ? _ler(0, quantos) : QList<ItemHistorico>();
    endResetModel();
}

void ModeloHistorico::aplicar(const historico::FiltroHistorico &f, qint64 total, const QList<ItemHistorico> &itens,
                              const historico::Resultado &r, const historico::EstacoesRede &estacoes)
{
    beginResetModel();
    m_pedindoMais = false;
    m_estacoes = estacoes;
    m_filtro = f;
    // A failed search shows no rows and a total of 0, and keeps its failure for resultado().
    m_total = r.ok() ? total : 0;
    m_itens = r.ok() ? itens : QList<ItemHistorico>();
    m_resultado = r;
    endResetModel();
}

const ItemHistorico *ModeloHistorico::item(int linha) const
{
    return linha >= 0 && linha < m_itens.size() ? &m_itens.at(linha) : nullptr;
}

int ModeloHistorico::linhaDoId(const QString &id) const
{
    // A linear scan of the loaded rows only. A record not yet paged in gives -1.
    for (int i = 0; i < m_itens.size(); ++i)
        if (m_itens.at(i).id == id)
            return i;
    return -1;
}

void ModeloHistorico::retirar(int linha)
{
    if (linha < 0 || linha >= m_itens.size())
        return;
    beginRemoveRows({}, linha, linha);
    m_itens.removeAt(linha);
    // The count drops with the row, floored at 0, so canFetchMore stays consistent.
    m_total = std::max<qint64>(0, m_total - 1);
    endRemoveRows();
}

QString ModeloHistorico::texto(const ItemHistorico &i, int coluna) const
{
    const auto ouTraco = [](const QString &t) { return t.trimmed().isEmpty() ? QStringLiteral("-") : t; };
    switch (coluna) {
    case colData:
        return textosHistorico::data(i.lidoEm);
    case colTeste:
        return textosHistorico::teste(i.teste, i.titulo);
    case colConclusao:
        // A removed record keeps its verdict, with the removal date in parentheses.
        if (i.removidoEm)
            return textosHistorico::conclusao(i.conclusao) + QStringLiteral(" (")
                + tr_(QStringLiteral("removidoem")).arg(textosHistorico::data(*i.removidoEm)) + QLatin1Char(')');
        return textosHistorico::conclusao(i.conclusao);
    case colCliente:
        return ouTraco(i.nomeCliente);
    case colOrdem:
        return ouTraco(i.ordemServico);
    case colSerial:
        return ouTraco(i.serialNumber);
    case colPlaca:
        return ouTraco(i.placa);
    case colEstacao:
        // "-" when no bay is known for the record, and an empty cell outside network mode.
        if (m_rede) {
            const auto it = m_estacoes.constFind(i.id);
            return ouTraco(it == m_estacoes.constEnd() ? QString() : it->nome);
        }
        return {};
    default:
        return {};
    }
}

QString ModeloHistorico::textoLinha(int linha) const
{
    const ItemHistorico *i = item(linha);
    if (!i)
        return {};
    QStringList partes;
    for (int c = 0; c < columnCount(); ++c)
        partes << m_cabecalho.at(c) + QStringLiteral(": ") + texto(*i, c);
    return partes.join(QStringLiteral(", "));
}

int ModeloHistorico::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_itens.size());
}

int ModeloHistorico::columnCount(const QModelIndex &pai) const
{
    // nColunas is 7, so the bay column makes 8.
    return pai.isValid() ? 0 : nColunas + (m_rede ? 1 : 0);
}

QVariant ModeloHistorico::data(const QModelIndex &indice, int papel) const
{
    const ItemHistorico *i = item(indice.row());
    // The column is checked against columnCount because colEstacao exists only in network mode.
    if (!i || indice.column() < 0 || indice.column() >= columnCount())
        return {};
    switch (papel) {
    case Qt::DisplayRole:
        return texto(*i, indice.column());
    case Qt::AccessibleTextRole:
        // The first cell reads the whole row, so moving up and down the
        // list tells each report; the others their column and value.
        if (indice.column() == colData)
            return textoLinha(indice.row());
        return m_cabecalho.at(indice.column()) + QStringLiteral(": ") + texto(*i, indice.column());
    case Qt::AccessibleDescriptionRole:
    case Qt::ToolTipRole:
        return textoLinha(indice.row());
    case Qt::ForegroundRole:
        // Grey for a removed record overrides the verdict colours in every column.
        if (i->removidoEm)
            return QColor(0x80, 0x80, 0x80);
        if (indice.column() == colConclusao && i->conclusao == Conclusao::reprovado)
            return QColor(0xB0, 0x1A, 0x0C);
        if (indice.column() == colConclusao && i->conclusao == Conclusao::aprovado)
            return QColor(0x10, 0x4D, 0x12);
        return {};
    case Qt::UserRole:
        // The record's id, so callers can reach the record whatever the row's text.
        return i->id;
    default:
        return {};
    }
}

QVariant ModeloHistorico::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && secao >= 0 && secao < columnCount()
        && (papel == Qt::DisplayRole || papel == Qt::AccessibleTextRole))
        return m_cabecalho.at(secao);
    // A vertical header section reads the whole row aloud.
    if (orientacao == Qt::Vertical && papel == Qt::AccessibleTextRole)
        return textoLinha(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

bool ModeloHistorico::canFetchMore(const QModelIndex &pai) const
{
    // More is fetched only at the top level, below the counted total, after a successful read, and
    // not while a delegated request is pending.
    return !pai.isValid() && m_itens.size() < m_total && m_resultado.ok() && !m_pedindoMais;
}

void ModeloHistorico::fetchMore(const QModelIndex &pai)
{
    if (!canFetchMore(pai))
        return;
    if (m_pedirMais) {
        // The callback's answer becomes the pending flag. When it returns false the flag stays
        // clear, so a later scroll can ask again.
        m_pedindoMais = m_pedirMais(int(m_itens.size()));
        return;
    }
    // The synchronous path reads a page of 100 from the end of the loaded rows.
    const QList<ItemHistorico> mais = _ler(int(m_itens.size()), pagina);
    if (mais.isEmpty()) {
        // Fewer than counted (removed meanwhile): nothing more to ask for.
        m_total = m_itens.size();
        return;
    }
    beginInsertRows({}, int(m_itens.size()), int(m_itens.size() + mais.size() - 1));
    m_itens += mais;
    endInsertRows();
}
