#pragma once
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class DialogoSobreposto;
class QListWidget;
class QMessageBox;
class QPushButton;

// The saved reports list: the PDF reports of the report folder, newest first,
// each with its service order and its date as read from the file name; open
// or delete (after confirmation). A new instance for each opening.
class FormListRelatorios : public QObject {
    Q_OBJECT
public:
    explicit FormListRelatorios(QObject *parent = nullptr);
    ~FormListRelatorios() override;

    // Fills the lists and, when there is at least one report, shows the list
    // over `contexto`; returns at once. The object deletes itself when the
    // dialog closes (or at once when there is nothing to show) if it has no parent.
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

    // --- read-outs and seams for tests ---
    const QStringList &caminhos() const { return m_caminhos; }
    const QStringList &rotulosOrdem() const { return m_rotulosOrdem; }
    const QStringList &rotulosData() const { return m_rotulosData; }
    QDialog *dialogo() const;
    QDialog *confirmacao() const { return m_confirmacao; }
    QListWidget *lista() const { return m_lista; }
    // Replaces the opener of "abrir" and of the readings folder (true when it opened).
    void setAbridor(std::function<bool(const QString &)> abridor) { m_abridor = std::move(abridor); }
    // Entry i's "abrir" and delete buttons.
    QPushButton *botaoAbrir(int i) const;
    QPushButton *botaoExcluir(int i) const;
    // Opens the folder of the test runs' readings logs.
    QPushButton *botaoPastaDados() const { return m_btPastaDados; }
    // Answers of the confirmation, as the buttons would.
    QPushButton *botaoSim() const { return m_btSim; }
    QPushButton *botaoNao() const { return m_btNao; }

signals:
    void fechado();

private:
    void _listarWindows();
    void _mostrarDialog(QWidget *contexto);
    void _redesenhar();
    void _confirmarExclusao(const QString &caminho);
    void _excluirArquivo(const QString &caminho);
    void _abrirOuAvisar(const QString &caminho, bool pasta);

    QStringList m_caminhos;
    QStringList m_rotulosOrdem;
    QStringList m_rotulosData;
    std::function<bool(const QString &)> m_abridor;

    QPointer<DialogoSobreposto> m_dialogo;
    QPointer<QDialog> m_confirmacao;
    QListWidget *m_lista = nullptr;
    QPushButton *m_btSim = nullptr;
    QPushButton *m_btPastaDados = nullptr;
    QPushButton *m_btNao = nullptr;
};
