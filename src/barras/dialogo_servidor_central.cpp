/*
 * Builds a dialog that edits the central server's settings and saves them as they are left. Every
 * field except the password, and the TLS box, goes through _gravar, which reads all fields into
 * one DadosServidor with _dosCampos, fixes a bad port, and saves only when the result differs from
 * the stored one. The password takes its own path: _guardarSenha and _apagarSenha talk to the key
 * store through credenciaisCentral. _mostrarSenha then reads the key store again to refresh the
 * label, placeholder and delete button. Errors from either path open an alert through
 * _mostrarErro.
 */
#include "barras/dialogo_servidor_central.h"

#include "barras/campo_avanca.h"
#include "comum/all_texts.h"
#include "reports/armazenamento_seguro.h"
#include "reports/credenciais_central.h"
#include "ui/custom_alert_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {
// Shared styles for the labels, fields and smaller buttons, so each row looks the same.
const QString kEstiloCampo = QStringLiteral("QLineEdit { font-size: 15px; padding: 4px 8px; }");
const QString kEstiloRotulo = QStringLiteral("font-size: 14px;");
const QString kEstiloBotao = QStringLiteral("font-size: 14px; padding: 4px 10px;");

// The file libpq reads the authority from when none is given: the field
// shows it while empty, so nobody expects the system's authorities there.
QString certificadoPadrao()
{
#ifdef Q_OS_WIN
    // Built from APPDATA and turned into backslashes, so the placeholder reads like a Windows
    // path.
    return QDir::toNativeSeparators(qEnvironmentVariable("APPDATA") + QStringLiteral("/postgresql/root.crt"));
#else
    return QDir::homePath() + QStringLiteral("/.postgresql/root.crt");
#endif
}

// Trims, then parses. "  5432 " gives 5432, while "0", "70000" and "" (where the parse fails) give
// nullopt.
std::optional<int> portaValida(const QString &texto)
{
    bool ok = false;
    const int p = texto.trimmed().toInt(&ok);
    return ok && p >= 1 && p <= 65535 ? std::optional<int>(p) : std::nullopt;
}
} // namespace

// With host "db", port "5432" and database "hist" this returns "db:5432/hist". When the server is
// not configured it returns the translated text instead.
QString DialogoServidorCentral::resumo(const DadosServidor &s)
{
    if (!s.configurado())
        return tr_(QStringLiteral("servidornaoconfigurado"));
    return s.host + QLatin1Char(':') + s.porta + QLatin1Char('/') + s.banco;
}

DialogoServidorCentral::DialogoServidorCentral(QWidget *parent) : DialogoMoldura(parent, Qt::white, 15, 2)
{
    setObjectName(QStringLiteral("DialogoServidorCentral"));
    setMinimumWidth(460);
    // Read once, only to fill the fields. Saving later compares against a fresh read.
    const DadosServidor s = Configuracoes::servidor();
    // The default chooser, which setSeletorCertificado can replace. The filter lists upper-case
    // extensions as well, for case-sensitive file systems.
    m_seletorCertificado = [](QWidget *pai) {
        return QFileDialog::getOpenFileName(pai, tr_(QStringLiteral("escolhercertificado")), QString(),
                                            tr_(QStringLiteral("certificados"))
                                                + QStringLiteral(" (*.pem *.crt *.cer *.PEM *.CRT *.CER)"));
    };

    // Layouts hang from the dialog before any control is added, so the Tab
    // order is the order the controls are seen in.
    auto *coluna = new QVBoxLayout(this);
    coluna->setSpacing(10);
    auto *titulo = new QLabel(tr_(QStringLiteral("servidorcentral")));
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20px;"));
    titulo->setAlignment(Qt::AlignCenter);
    coluna->addWidget(titulo);
    auto *nota = new QLabel(tr_(QStringLiteral("notaservidorcentral")));
    nota->setObjectName(QStringLiteral("nota"));
    nota->setWordWrap(true);
    nota->setStyleSheet(QStringLiteral("font-size: 13px; color: #555555;"));
    coluna->addWidget(nota);
    auto *grade = new QGridLayout;
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(6);
    coluna->addLayout(grade);

    // The grid row counter. The campo lambda captures it by reference, so each call takes the next
    // row.
    int linha = 0;
    // A field with its visible label, which is also its name for screen readers.
    const auto campo = [&](const char *nome, const char *chave, int maximo, const QString &valor) {
        auto *rotulo = new QLabel(tr_(QString::fromLatin1(chave)));
        rotulo->setStyleSheet(kEstiloRotulo);
        grade->addWidget(rotulo, linha, 0);
        auto *e = new CampoAvanca(valor);
        e->setObjectName(QString::fromLatin1(nome));
        e->setAccessibleName(tr_(QString::fromLatin1(chave)));
        e->setMaxLength(maximo);
        e->setStyleSheet(kEstiloCampo);
        rotulo->setBuddy(e);
        grade->addWidget(e, linha, 1, 1, 2);
        ++linha;
        return e;
    };
    m_host = campo("servidorHost", "servidorhost", 253, s.host);
    // The 5-character limit and the digit validator still let "99999" through. Range is checked
    // only in _gravar, which reverts any value above 65535.
    m_porta = campo("servidorPorta", "servidorporta", 5, s.porta);
    m_porta->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_porta));
    // The placeholder shows the port that _dosCampos substitutes when the field is left empty.
    m_porta->setPlaceholderText(QStringLiteral("5432"));
    m_banco = campo("servidorBanco", "servidorbanco", 63, s.banco);
    m_usuario = campo("servidorUsuario", "servidorusuario", 63, s.usuario);
    // Never filled with the stored password: the field is only for a new one.
    m_senha = campo("servidorSenha", "servidorsenha", 200, QString());
    m_senha->setEchoMode(QLineEdit::Password);

    // Its text is set by _mostrarSenha. It shares the row with the delete button in column 2.
    m_senhaGuardada = new QLabel;
    m_senhaGuardada->setObjectName(QStringLiteral("senhaGuardada"));
    m_senhaGuardada->setStyleSheet(QStringLiteral("font-size: 13px; color: #555555;"));
    grade->addWidget(m_senhaGuardada, linha, 1);
    m_apagarSenha = new QPushButton(tr_(QStringLiteral("apagarsenha")));
    m_apagarSenha->setObjectName(QStringLiteral("apagarSenha"));
    grade->addWidget(m_apagarSenha, linha, 2);
    ++linha;

    // Saved through clicked rather than toggled, so the setChecked below, which emits no clicked,
    // does not trigger a save.
    m_tls = new QCheckBox(tr_(QStringLiteral("servidortls")));
    m_tls->setObjectName(QStringLiteral("servidorTls"));
    m_tls->setStyleSheet(QStringLiteral("QCheckBox { font-size: 14px; }"));
    m_tls->setChecked(s.tls);
    grade->addWidget(m_tls, linha++, 0, 1, 3);

    auto *rotuloCertificado = new QLabel(tr_(QStringLiteral("certificadoautoridade")));
    rotuloCertificado->setStyleSheet(kEstiloRotulo);
    rotuloCertificado->setWordWrap(true);
    grade->addWidget(rotuloCertificado, linha, 0);
    // Built by hand rather than with campo, because its row keeps column 2 for the chooser button
    // and the field spans only column 1.
    m_certificado = new CampoAvanca(s.certificado);
    m_certificado->setObjectName(QStringLiteral("servidorCertificado"));
    m_certificado->setAccessibleName(tr_(QStringLiteral("certificadoautoridade")));
    m_certificado->setPlaceholderText(certificadoPadrao());
    m_certificado->setStyleSheet(kEstiloCampo);
    rotuloCertificado->setBuddy(m_certificado);
    grade->addWidget(m_certificado, linha, 1);
    m_escolherCertificado = new QPushButton(tr_(QStringLiteral("escolhercertificado")));
    m_escolherCertificado->setObjectName(QStringLiteral("escolherCertificado"));
    grade->addWidget(m_escolherCertificado, linha++, 2);

    m_estacaoNome = campo("estacaoNome", "estacaonome", 60, s.estacaoNome);
    // An empty name shows the machine's host name as a hint. The field itself stays empty.
    m_estacaoNome->setPlaceholderText(QSysInfo::machineHostName());
    grade->setColumnStretch(1, 1);

    auto *acoes = new QHBoxLayout;
    coluna->addLayout(acoes);
    acoes->addStretch(1);
    m_fechar = new QPushButton(tr_(QStringLiteral("fechar")));
    m_fechar->setObjectName(QStringLiteral("fechar"));
    m_fechar->setFlat(true);
    m_fechar->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; padding: 6px 14px; color: #104D12;"));
    acoes->addWidget(m_fechar);

    // Enter in a field moves on; no button is pressed by it.
    for (QPushButton *b : {m_apagarSenha, m_escolherCertificado, m_fechar}) {
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        if (b != m_fechar)
            b->setStyleSheet(kEstiloBotao);
    }
    // Chained in pairs: 11 widgets give 10 setTabOrder calls, from the host field through to the
    // close button.
    const QList<QWidget *> ordem{m_host,          m_porta,       m_banco,
                                 m_usuario,       m_senha,       m_apagarSenha,
                                 m_tls,           m_certificado, m_escolherCertificado,
                                 m_estacaoNome,   m_fechar};
    for (int i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    // The password field is left out on purpose, so it never reaches DadosServidor or the
    // configuration.
    for (QLineEdit *e : {m_host, m_porta, m_banco, m_usuario, m_certificado, m_estacaoNome})
        connect(e, &QLineEdit::editingFinished, this, &DialogoServidorCentral::_gravar);
    connect(m_tls, &QCheckBox::clicked, this, &DialogoServidorCentral::_gravar);
    connect(m_senha, &QLineEdit::editingFinished, this, &DialogoServidorCentral::_guardarSenha);
    connect(m_apagarSenha, &QPushButton::clicked, this, &DialogoServidorCentral::_apagarSenha);
    connect(m_escolherCertificado, &QPushButton::clicked, this, &DialogoServidorCentral::_escolherCertificado);
    // Closing only accepts. Each field has already been saved when it was left.
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::accept);
    // Sets the stored-password label and the delete button's state before the dialog is first
    // shown.
    _mostrarSenha();
    // The certificate controls are usable only with TLS on, the same rule _gravar applies on every
    // save.
    m_certificado->setEnabled(s.tls);
    m_escolherCertificado->setEnabled(s.tls);
}

// Collects every field trimmed, without checking anything. An empty port becomes "5432"; any other
// port text is kept as typed, for _gravar to check.
DadosServidor DialogoServidorCentral::_dosCampos() const
{
    DadosServidor s;
    s.host = m_host->text().trimmed();
    s.porta = m_porta->text().trimmed().isEmpty() ? QStringLiteral("5432") : m_porta->text().trimmed();
    s.banco = m_banco->text().trimmed();
    s.usuario = m_usuario->text().trimmed();
    s.tls = m_tls->isChecked();
    s.certificado = m_certificado->text().trimmed();
    s.estacaoNome = m_estacaoNome->text().trimmed();
    return s;
}

void DialogoServidorCentral::_gravar()
{
    const DadosServidor atual = Configuracoes::servidor();
    DadosServidor s = _dosCampos();
    // A port that is none goes back to the one in force.
    if (!portaValida(s.porta)) {
        s.porta = atual.porta;
        m_porta->setText(atual.porta);
    }
    // Runs before the equality check, so the controls follow the TLS box even when nothing is
    // saved.
    m_certificado->setEnabled(s.tls);
    m_escolherCertificado->setEnabled(s.tls);
    // Leaving a field without changing it writes nothing.
    if (s == atual)
        return;
    QString erro;
    // On failure the fields keep what was typed, and the alert shows the reason returned.
    if (!Configuracoes::salvarServidor(s, &erro))
        _mostrarErro(tr_(QStringLiteral("configuracoesnaosalvas")).arg(erro));
}

void DialogoServidorCentral::_guardarSenha()
{
    if (m_senha->text().isEmpty())
        return; // an empty field keeps the stored one
    // Copied before the field is cleared, because clearing comes before the store call.
    const QString senha = m_senha->text();
    // The field does not keep it once it has gone to the key store (or failed to).
    m_senha->clear();
    try {
        // Only ErroArmazenamento is caught here. The label is refreshed whether the store call
        // succeeded or not.
        credenciaisCentral::guardarSenha(ArmazenamentoSeguro::padrao(), senha);
    } catch (const ErroArmazenamento &e) {
        _mostrarErro(tr_(QStringLiteral("senhanaoguardada")).arg(QString::fromUtf8(e.what())));
    }
    _mostrarSenha();
}

void DialogoServidorCentral::_apagarSenha()
{
    try {
        credenciaisCentral::apagarSenha(ArmazenamentoSeguro::padrao());
    } catch (const ErroArmazenamento &e) {
        _mostrarErro(tr_(QStringLiteral("configuracoesnaosalvas")).arg(QString::fromUtf8(e.what())));
    }
    _mostrarSenha();
}

void DialogoServidorCentral::_mostrarSenha()
{
    // Asked of the key store on every call rather than cached, so the label reflects the store's
    // actual state after a failed write.
    const bool guardada = credenciaisCentral::haSenha(ArmazenamentoSeguro::padrao());
    const QString estado = tr_(guardada ? QStringLiteral("senhaguardada") : QStringLiteral("semsenhaguardada"));
    m_senhaGuardada->setText(estado);
    m_senhaGuardada->setAccessibleName(estado);
    m_senha->setPlaceholderText(guardada ? tr_(QStringLiteral("senhavaziamantem")) : QString());
    m_senha->setAccessibleDescription(estado);
    // The focus leaves the button before it is disabled, to the next control.
    if (!guardada && m_apagarSenha->hasFocus())
        m_tls->setFocus(Qt::TabFocusReason);
    // Delete is possible only while a password is stored.
    m_apagarSenha->setEnabled(guardada);
}

void DialogoServidorCentral::_escolherCertificado()
{
    // An unset chooser counts as a cancel.
    const QString caminho = m_seletorCertificado ? m_seletorCertificado(this) : QString();
    if (caminho.isEmpty())
        return;
    // setText emits no editingFinished, so the path is saved here directly.
    m_certificado->setText(QDir::toNativeSeparators(caminho));
    _gravar();
}

void DialogoServidorCentral::_mostrarErro(const QString &texto)
{
    CustomAlertDialog::show(this, false, CustomAlertDialog::iconeErro(), texto, tr_(QStringLiteral("servidorcentral")));
}
