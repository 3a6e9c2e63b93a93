#pragma once
#include "comum/configuracoes.h"
#include "ui/dialogo_moldura.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The settings' central history server: address, port, database, user,
// password, verified TLS with its authority certificate, and this
// workstation's name in the chain. A field is written when it is left, as
// the workshop's are. The password goes to the key store only: its field
// never shows the stored one back (it says whether one is stored), an empty
// field keeps it, and a button clears it.
class DialogoServidorCentral : public DialogoMoldura {
    Q_OBJECT
public:
    explicit DialogoServidorCentral(QWidget *parent = nullptr);

    QLineEdit *campoHost() const { return m_host; }
    QLineEdit *campoPorta() const { return m_porta; }
    QLineEdit *campoBanco() const { return m_banco; }
    QLineEdit *campoUsuario() const { return m_usuario; }
    QLineEdit *campoSenha() const { return m_senha; }
    QLabel *rotuloSenhaGuardada() const { return m_senhaGuardada; }
    QPushButton *botaoApagarSenha() const { return m_apagarSenha; }
    QCheckBox *caixaTls() const { return m_tls; }
    QLineEdit *campoCertificado() const { return m_certificado; }
    QPushButton *botaoEscolherCertificado() const { return m_escolherCertificado; }
    QLineEdit *campoEstacaoNome() const { return m_estacaoNome; }
    QPushButton *botaoFechar() const { return m_fechar; }

    // Replaces the certificate's file chooser (tests): the path picked,
    // empty when cancelled.
    void setSeletorCertificado(std::function<QString(QWidget *)> s) { m_seletorCertificado = std::move(s); }

    // What the settings show of a server: "host:port/database", or that none is set.
    static QString resumo(const DadosServidor &s);

private:
    void _gravar();
    void _guardarSenha();
    void _apagarSenha();
    void _mostrarSenha();
    void _escolherCertificado();
    void _mostrarErro(const QString &texto);
    DadosServidor _dosCampos() const;

    QLineEdit *m_host;
    QLineEdit *m_porta;
    QLineEdit *m_banco;
    QLineEdit *m_usuario;
    QLineEdit *m_senha;
    QLabel *m_senhaGuardada;
    QPushButton *m_apagarSenha;
    QCheckBox *m_tls;
    QLineEdit *m_certificado;
    QPushButton *m_escolherCertificado;
    QLineEdit *m_estacaoNome;
    QPushButton *m_fechar;
    std::function<QString(QWidget *)> m_seletorCertificado;
};
