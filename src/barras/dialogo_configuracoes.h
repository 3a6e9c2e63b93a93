#pragma once
#include "comum/configuracoes.h"
#include "ui/dialogo_moldura.h"

#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The settings dialog: language, window size, whether a link lost by itself
// is reconnected by the workstation, and the workshop printed at the head of
// every report (name, address, tax id, logo). A choice is written to the
// configuration file at once, whatever button follows; the running
// application keeps its language and size until it restarts ("salvar" opens
// the restart countdown). A choice the file refuses (a folder without write
// rights) is shown in an alert with the reason and tried again by "salvar",
// which restarts nothing while it still fails. A workshop field is written
// when it is left; a logo is copied into the workstation's data folder
// (the original may go), and an image that does not read is refused with a
// message naming the file. The chain's central history server has settings
// of its own, opened from here; once they close, the history is given the
// server they describe (nothing restarts for it).
class DialogoConfiguracoes : public DialogoMoldura {
    Q_OBJECT
public:
    explicit DialogoConfiguracoes(QWidget *parent = nullptr);

    static const QStringList &codigosLinguas();  // ptbr, en, es, it, fr
    static const QStringList &chavesLinguas();   // portugues, ingles, ...
    static const QStringList &resolucoes();      // 1280x720, 1536x793, 800x600

    // What the drop-downs show selected for a configuration.
    static int indiceLingua(const QString &codigo);
    static int indiceResolucao(const QString &resolucao);

    QComboBox *comboLingua() const { return m_lingua; }
    QComboBox *comboResolucao() const { return m_resolucao; }
    QCheckBox *caixaReconexao() const { return m_reconexao; }
    QPushButton *botaoSalvar() const { return m_salvar; }
    QPushButton *botaoCancelar() const { return m_cancelar; }
    QPushButton *botaoFechar() const { return m_fechar; }
    QLineEdit *campoNomeOficina() const { return m_nomeOficina; }
    QLineEdit *campoEnderecoOficina() const { return m_enderecoOficina; }
    QLineEdit *campoDocumentoOficina() const { return m_documentoOficina; }
    QLabel *previaLogotipo() const { return m_previaLogotipo; }
    QPushButton *botaoEscolherLogotipo() const { return m_escolherLogotipo; }
    QPushButton *botaoRemoverLogotipo() const { return m_removerLogotipo; }
    // Opens the central history server's settings (dialogo_servidor_central.h).
    QPushButton *botaoServidorCentral() const { return m_servidorCentral; }
    QLabel *resumoServidor() const { return m_resumoServidor; }

    // Replaces the logo's file chooser (tests): the path picked, empty when
    // cancelled.
    void setSeletorLogotipo(std::function<QString(QWidget *)> seletor) { m_seletorLogotipo = std::move(seletor); }

    // Where the workshop's logo is kept: "Oficina/logotipo.png" in the
    // workstation's data folder (~/TalvoranRel, C:\TalvoranRel on Windows).
    static QString caminhoLogotipo();
    // Keeps `origem` at `destino` as a PNG of at most 1200 pixels a side.
    // False when it is no image the workstation reads (`naoImagem`: a file
    // that is not a regular one, above 20 MB, or does not decode) or the copy
    // could not be written (`erro` says why).
    static bool copiarLogotipo(const QString &origem, const QString &destino, bool *naoImagem, QString *erro);

signals:
    // "salvar" was pressed; the dialog is closing and the restart follows.
    void salvarPedido();

private:
    // Writes the choices not yet in the file; false (after the alert) when
    // the file refused one.
    bool _gravarPendentes();
    bool _mostrarErro(const QString &motivo);
    void _montarOficina(QVBoxLayout *coluna);
    DadosOficina _oficinaDosCampos() const;
    void _escolherLogotipo();
    void _removerLogotipo();
    void _mostrarLogotipo();
    void _montarServidor(QVBoxLayout *coluna);
    void _abrirServidor();

    std::optional<QString> m_linguaPendente;
    std::optional<DadosOficina> m_oficinaPendente;
    QString m_logotipo; // the copy in force (empty: none)
    std::optional<QString> m_resolucaoPendente;
    std::optional<bool> m_reconexaoPendente;
    QComboBox *m_lingua;
    QComboBox *m_resolucao;
    QCheckBox *m_reconexao;
    QPushButton *m_salvar;
    QPushButton *m_cancelar;
    QPushButton *m_fechar;
    QLineEdit *m_nomeOficina = nullptr;
    QLineEdit *m_enderecoOficina = nullptr;
    QLineEdit *m_documentoOficina = nullptr;
    QLabel *m_previaLogotipo = nullptr;
    QPushButton *m_escolherLogotipo = nullptr;
    QPushButton *m_removerLogotipo = nullptr;
    QPushButton *m_servidorCentral = nullptr;
    QLabel *m_resumoServidor = nullptr;
    std::function<QString(QWidget *)> m_seletorLogotipo;
};
