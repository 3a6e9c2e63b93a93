#pragma once
#include "historico/banco_historico.h"
#include "historico/config_central.h"
#include "historico/consulta_historico.h"
#include "historico/consulta_rede.h"
#include "historico/csv_historico.h"
#include "reports/historico_busca.h"
#include "reports/historico_peca.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class DialogoSobreposto;
class ModeloHistorico;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The saved reports list, read from the test history: newest first, a
// search over customer, service order, part number, part serial, plate and
// VIN, filters by test, conclusion and date, a page of rows at a time. From
// a row: open its PDF (said so when the file is gone or no longer the one
// saved), show it in its folder, delete it (after confirmation; the record
// stays, marked), or look at the part's past. What is shown exports to CSV.
// With a chain's central server configured, "Toda a rede" searches every
// workstation's records there (a column names the bay); a report of another
// bay is fetched from the server by its digest, checked, and opened from a
// folder of ours. A server that does not answer is said once and the list
// stays on this workstation's history.
// A new instance for each opening.
class FormListRelatorios : public QObject {
    Q_OBJECT
public:
    explicit FormListRelatorios(QObject *parent = nullptr);
    ~FormListRelatorios() override;

    // Reads the history and, when it holds at least one report, shows the
    // list over `contexto`; returns at once (when the history is still
    // catching up, the list shows once it has). The object deletes itself
    // when the dialog closes (or when there is nothing to show) if it has
    // no parent.
    void formListRelatorio(QWidget *contexto);

    // Opens a file (or a folder) with the system's default application; false,
    // and logged, when the system could not. The list then says where it is.
    static bool abrirArquivo(const QString &caminho);

    // Order number and date label read from a file name; absent when the
    // name does not follow the report naming (logged).
    struct NomeLido {
        QString ordemServico;
        QString data;
    };
    static std::optional<NomeLido> _processarNome(const QString &nome);

    // Reports of other bays fetched from the chain's server, under names of
    // our own making: ~/TalvoranRel/Rede (C:\TalvoranRel\Rede on Windows).
    static QString pastaCacheRede();

    // Whether the PDF a record names is the one saved.
    enum class EstadoPdf { confere, ausente, alterado };
    static EstadoPdf conferirPdf(const QString &caminho, const QString &sha256);

    // --- read-outs and seams for tests ---
    QDialog *dialogo() const;
    QDialog *confirmacao() const { return m_confirmacao; }
    QTableView *tabela() const { return m_tabela; }
    ModeloHistorico *modelo() const { return m_modelo; }
    QLineEdit *campoBusca() const { return m_busca; }
    QComboBox *filtroTeste() const { return m_filtroTeste; }
    QComboBox *filtroConclusao() const { return m_filtroConclusao; }
    QDateEdit *filtroDe() const { return m_de; }
    QDateEdit *filtroAte() const { return m_ate; }
    QCheckBox *filtroRemovidos() const { return m_removidos; }
    // "Toda a rede": shown only with a central server configured.
    QCheckBox *filtroRede() const { return m_rede; }
    // The server the list searches (default: the workstation's settings and
    // key store, read when the list opens).
    void setConfigCentral(const historico::ConfigCentral &c)
    {
        m_central = c;
        m_centralDefinida = true;
    }
    QLabel *rotuloContagem() const { return m_contagem; }
    // The search typed waits this long for the next key before it runs.
    QTimer *atrasoBusca() { return &m_atrasoBusca; }
    // A search or a reading again still under way (off the event thread).
    bool buscando() const;
    // The filter the controls make now.
    historico::FiltroHistorico filtroAtual() const;
    // The full paths of the rows loaded, top to bottom.
    QStringList caminhos() const;
    // Replaces the opener of "abrir", of a report's folder and of the
    // readings folder (true when it opened).
    void setAbridor(std::function<bool(const QString &)> abridor) { m_abridor = std::move(abridor); }
    // Replaces the file chooser of the CSV export (empty: cancelled).
    void setEscolherCsv(std::function<QString(const QString &sugestao)> escolher) { m_escolherCsv = std::move(escolher); }
    // Row i made current, and the button that acts on it.
    QPushButton *botaoAbrir(int i);
    QPushButton *botaoExcluir(int i);
    QPushButton *botaoPasta() const { return m_btPasta; }
    QPushButton *botaoPeca() const { return m_btPeca; }
    QPushButton *botaoExportar() const { return m_btExportar; }
    // Opens the folder of the test runs' readings logs.
    QPushButton *botaoPastaDados() const { return m_btPastaDados; }
    // Answers of the confirmation, as the buttons would.
    QPushButton *botaoSim() const { return m_btSim; }
    QPushButton *botaoNao() const { return m_btNao; }
    DialogoHistoricoPeca *historicoPeca() const { return m_peca; }

signals:
    void fechado();
    // The rows were read again (a filter, a new report, a removal).
    void atualizado();

protected:
    // Delete on the table asks to delete the current row's report.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool _abrirLeitor(QString *motivo);
    bool _temRelatorio();
    void _decidirMostrar(QWidget *contexto);
    void _mostrarDialog(QWidget *contexto);
    QWidget *_montarFiltros(QWidget *pai);
    QWidget *_montarAcoes(QWidget *pai);
    void _aplicarFiltro();
    void _recarregar();
    void _mostrarResposta(qint64 total, const historico::FiltroHistorico &f,
                          const QList<historico::ItemHistorico> &itens, const historico::Resultado &r,
                          const historico::EstacoesRede &estacoes = {});
    // The chain's history (form_list_relatorios_rede.cpp).
    BuscaHistorico *_buscaAtiva() const;
    void _alternarRede(bool ligada);
    void _respostaRede(const BuscaHistorico::Resposta &r);
    void _redeFalhou(const QString &motivo);
    bool _daEstacao(int linha) const;
    void _abrirDaRede(const historico::ItemHistorico &i);
    void _arquivoRecebido(const historico::ArquivoCentral &a, const QString &caminho, const QString &sha256);
    void _exportarRede(const QString &caminho, const historico::OpcoesCsv &opcoes);
    void _atualizarAcoes();
    int _linhaAtual() const;
    QString _caminhoDe(const historico::ItemHistorico &i) const;
    void _abrirAtual();
    void _mostrarNaPasta();
    void _confirmarExclusao();
    void _excluirArquivo(const QString &id, const QString &caminho);
    void _abrirPeca();
    void _exportar();
    void _abrirOuAvisar(const QString &caminho, bool pasta);
    void _aviso(const QString &texto);
    void _pedirConclusao(std::function<void()> depois);

    std::unique_ptr<historico::BancoHistorico> m_banco;
    BuscaHistorico *m_buscas = nullptr;
    BuscaHistorico *m_buscasRede = nullptr;
    historico::ConfigCentral m_central;
    bool m_centralDefinida = false;
    QString m_manterId; // the row kept current through a reading again
    std::function<bool(const QString &)> m_abridor;
    std::function<QString(const QString &)> m_escolherCsv;
    QTimer m_atrasoBusca;
    quint64 m_marcaEsperada = 0;
    std::function<void()> m_aoConcluir;

    QPointer<DialogoSobreposto> m_dialogo;
    QPointer<QDialog> m_confirmacao;
    QPointer<DialogoHistoricoPeca> m_peca;
    ModeloHistorico *m_modelo = nullptr;
    QTableView *m_tabela = nullptr;
    QLineEdit *m_busca = nullptr;
    QComboBox *m_filtroTeste = nullptr;
    QComboBox *m_filtroConclusao = nullptr;
    QDateEdit *m_de = nullptr;
    QDateEdit *m_ate = nullptr;
    QCheckBox *m_removidos = nullptr;
    QCheckBox *m_rede = nullptr;
    QLabel *m_contagem = nullptr;
    QPushButton *m_btAbrir = nullptr;
    QPushButton *m_btPasta = nullptr;
    QPushButton *m_btExcluir = nullptr;
    QPushButton *m_btPeca = nullptr;
    QPushButton *m_btExportar = nullptr;
    QPushButton *m_btSim = nullptr;
    QPushButton *m_btPastaDados = nullptr;
    QPushButton *m_btNao = nullptr;
};
