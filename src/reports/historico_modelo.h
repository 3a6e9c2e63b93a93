#pragma once
// The test history as the reports list shows it: a table model over one
// read connection, a page at a time (the view asks for the next page as it
// scrolls), so a history of 100,000 reports opens as fast as one of ten.
// Every cell carries, for screen readers, its column's name with its value,
// and the row's summary as its description.
#include "historico/banco_historico.h"
#include "historico/consulta_historico.h"
#include "historico/consulta_rede.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <functional>

// The history's words in the language in force.
namespace textosHistorico {
QString conclusao(historico::Conclusao c);
// The test's title in the language in force (`chave`: its catalogue key);
// the title as printed when the key is unknown; "-" without either.
QString teste(const QString &chave, const QString &titulo);
// "2026-03-01 14:05": the same in every language, and sorts as it reads.
QString data(const QDateTime &momento);
// The catalogue keys of the tests the filter offers, in the menu's order.
QStringList chavesTestes();
// The CSV's header, the list's columns first.
QStringList cabecalhoCsv();
} // namespace textosHistorico

class ModeloHistorico : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { colData, colTeste, colConclusao, colCliente, colOrdem, colSerial, colPlaca, nColunas };
    // Over the chain's server a last column names the bay of each record.
    static constexpr int colEstacao = nColunas;
    static constexpr int pagina = 100;

    explicit ModeloHistorico(historico::BancoHistorico *banco, QObject *parent = nullptr);

    // Reads how many match and the first page.
    void definirFiltro(const historico::FiltroHistorico &f);
    // Reads again with the same filter, at least as many rows as were loaded.
    void recarregar();
    // What a search read elsewhere (off the event thread), shown as it is.
    void aplicar(const historico::FiltroHistorico &f, qint64 total, const QList<historico::ItemHistorico> &itens,
                 const historico::Resultado &r, const historico::EstacoesRede &estacoes = {});
    // The chain's records (with the bay's column) or this workstation's.
    void definirRede(bool rede);
    bool rede() const { return m_rede; }
    // Whose the record on row `linha` is (over the server; null otherwise).
    const historico::EstacaoRede *estacao(int linha) const;
    // Further rows are read elsewhere: `pedir(deslocamento)` asks for them
    // (false: not now) and acrescentar() brings them.
    void definirPedirMais(std::function<bool(int deslocamento)> pedir) { m_pedirMais = std::move(pedir); }
    void acrescentar(const QList<historico::ItemHistorico> &itens, const historico::Resultado &r,
                     const historico::EstacoesRede &estacoes = {});
    const historico::FiltroHistorico &filtro() const { return m_filtro; }
    // How many records the filter finds (the rows loaded may be fewer).
    qint64 total() const { return m_total; }
    // Why the last read failed (ok when it did not).
    const historico::Resultado &resultado() const { return m_resultado; }

    const historico::ItemHistorico *item(int linha) const;
    int linhaDoId(const QString &id) const;
    // A record this list just removed goes from view before the history's
    // thread marks it.
    void retirar(int linha);
    // The row read aloud: every column's name and value.
    QString textoLinha(int linha) const;
    // A cell's text as shown.
    QString texto(const historico::ItemHistorico &i, int coluna) const;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    bool canFetchMore(const QModelIndex &pai) const override;
    void fetchMore(const QModelIndex &pai) override;

private:
    QList<historico::ItemHistorico> _ler(int deslocamento, int limite);

    historico::BancoHistorico *m_banco;
    historico::FiltroHistorico m_filtro;
    QList<historico::ItemHistorico> m_itens;
    qint64 m_total = 0;
    historico::Resultado m_resultado;
    QStringList m_cabecalho;
    bool m_rede = false;
    historico::EstacoesRede m_estacoes;
    std::function<bool(int)> m_pedirMais;
    bool m_pedindoMais = false;
};
