#pragma once
#include "ui/dialogo_moldura.h"

#include <QStringList>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;

// The settings dialog: language, window size, and whether a link lost by
// itself is reconnected by the workstation. A choice is written to the
// configuration file at once, whatever button follows; the running
// application keeps its language and size until it restarts ("salvar" opens
// the restart countdown). A choice the file refuses (a folder without write
// rights) is shown in an alert with the reason and tried again by "salvar",
// which restarts nothing while it still fails.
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

signals:
    // "salvar" was pressed; the dialog is closing and the restart follows.
    void salvarPedido();

private:
    // Writes the choices not yet in the file; false (after the alert) when
    // the file refused one.
    bool _gravarPendentes();
    bool _mostrarErro(const QString &motivo);

    std::optional<QString> m_linguaPendente;
    std::optional<QString> m_resolucaoPendente;
    std::optional<bool> m_reconexaoPendente;
    QComboBox *m_lingua;
    QComboBox *m_resolucao;
    QCheckBox *m_reconexao;
    QPushButton *m_salvar;
    QPushButton *m_cancelar;
    QPushButton *m_fechar;
};
