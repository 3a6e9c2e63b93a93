/*
 * Builds the settings dialog and writes each choice to the configuration as soon as the user makes
 * it. The language, resolution and reconnection controls, and the workshop fields, each store
 * their choice in a pending optional and then call _gravarPendentes. That method writes every
 * pending value in a fixed order and clears each one only after it is written, so a refused write
 * stays pending for the next attempt. "salvar" runs the same write again and emits salvarPedido
 * only when nothing is refused; cancel and close only reject, because earlier choices are already
 * in the file. The central server button opens its own dialog, and the summary and the history's
 * server are refreshed when that dialog finishes.
 */
#include "barras/dialogo_configuracoes.h"

#include "barras/dialogo_servidor_central.h"
#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "reports/central_relatorio.h"
#include "reports/historico_relatorio.h"
#include "ui/custom_alert_dialog.h"
#include "ui/icones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Language codes, in the same order as chavesLinguas() and as the combo's items, so one index
// selects both the stored code and its translated label.
const QStringList &DialogoConfiguracoes::codigosLinguas()
{
    static const QStringList c{QStringLiteral("ptbr"), QStringLiteral("en"), QStringLiteral("es"),
                               QStringLiteral("it"), QStringLiteral("fr")};
    return c;
}

// Text keys translated into the language combo's labels; entry i is the label for
// codigosLinguas()[i].
const QStringList &DialogoConfiguracoes::chavesLinguas()
{
    static const QStringList c{QStringLiteral("portugues"), QStringLiteral("ingles"), QStringLiteral("espanhol"),
                               QStringLiteral("italiano"), QStringLiteral("frances")};
    return c;
}

// The first entry is the one marked as recommended in the resolution combo, and it is the fallback
// when the stored resolution is not in the list.
const QStringList &DialogoConfiguracoes::resolucoes()
{
    static const QStringList r{QStringLiteral("1280x720"), QStringLiteral("1536x793"), QStringLiteral("800x600")};
    return r;
}

// An unknown or empty code gives 0 instead of -1, so the combo always shows an entry: a stored
// "de" selects "ptbr".
int DialogoConfiguracoes::indiceLingua(const QString &codigo)
{
    const int i = int(codigosLinguas().indexOf(codigo));
    return i < 0 ? 0 : i;
}

// Same rule for resolutions: "1024x768" is not in the list, so index 0 ("1280x720") is shown.
int DialogoConfiguracoes::indiceResolucao(const QString &resolucao)
{
    const int i = int(resolucoes().indexOf(resolucao));
    return i < 0 ? 0 : i;
}

// Lays out the close button, title, the three controls, the workshop and server sections, then
// cancel and save; each control starts from the value currently stored in Configuracoes.
DialogoConfiguracoes::DialogoConfiguracoes(QWidget *parent) : DialogoMoldura(parent, Qt::white, 15, 2)
{
    setObjectName(QStringLiteral("DialogoConfiguracoes"));
    setMinimumWidth(420);
    auto *coluna = new QVBoxLayout(this);
    coluna->setSpacing(12);

    auto *topo = new QHBoxLayout;
    topo->addStretch(1);
    m_fechar = new QPushButton;
    m_fechar->setObjectName(QStringLiteral("fechar"));
    m_fechar->setIcon(icones::icone(icones::Tipo::fechar, 22, QColor::fromRgba(0xFFD01807)));
    m_fechar->setIconSize(QSize(22, 22));
    m_fechar->setFlat(true);
    m_fechar->setToolTip(tr_(QStringLiteral("fechar")));
    m_fechar->setCursor(Qt::PointingHandCursor);
    topo->addWidget(m_fechar);
    coluna->addLayout(topo);

    auto *titulo = new QLabel(tr_(QStringLiteral("configuracoes")));
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 22px;"));
    titulo->setAlignment(Qt::AlignCenter);
    coluna->addWidget(titulo);

    const QString estiloCombo = QStringLiteral("QComboBox { font-size: 16px; padding: 6px 10px; min-height: 26px; }");
    m_lingua = new QComboBox;
    m_lingua->setObjectName(QStringLiteral("lingua"));
    m_lingua->setStyleSheet(estiloCombo);
    for (const QString &chave : chavesLinguas())
        m_lingua->addItem(tr_(chave));
    // setCurrentIndex does not emit activated, and the connection is made only afterwards, so
    // filling the combo never writes a choice.
    m_lingua->setCurrentIndex(indiceLingua(Configuracoes::getLingua()));
    coluna->addWidget(m_lingua);

    m_resolucao = new QComboBox;
    m_resolucao->setObjectName(QStringLiteral("resolucao"));
    m_resolucao->setStyleSheet(estiloCombo);
    for (int i = 0; i < resolucoes().size(); ++i) {
        const QString r = resolucoes().at(i);
        // The item data keeps the bare resolution, without the translated "recommended" suffix
        // that only the first item shows.
        m_resolucao->addItem(i == 0 ? r + tr_(QStringLiteral("recomendado")) : r, r);
    }
    m_resolucao->setCurrentIndex(indiceResolucao(Configuracoes::getResolucao()));
    coluna->addWidget(m_resolucao);

    m_reconexao = new QCheckBox(tr_(QStringLiteral("reconexaoautomatica")));
    m_reconexao->setObjectName(QStringLiteral("reconexao"));
    m_reconexao->setStyleSheet(QStringLiteral("QCheckBox { font-size: 16px; }"));
    m_reconexao->setChecked(Configuracoes::reconexaoAutomatica());
    coluna->addWidget(m_reconexao);

    // The workshop fields and then the server row sit between the reconnection box and the footer
    // buttons.
    _montarOficina(coluna);
    _montarServidor(coluna);

    // Only the user's own choices are written (activated, not a programmatic change).
    connect(m_lingua, &QComboBox::activated, this, [this](int i) {
        // value() with a default keeps an out-of-range index from reaching the file, falling back
        // to the first code.
        m_linguaPendente = codigosLinguas().value(i, codigosLinguas().first());
        _gravarPendentes();
    });
    connect(m_resolucao, &QComboBox::activated, this, [this](int i) {
        m_resolucaoPendente = resolucoes().value(i, resolucoes().first());
        _gravarPendentes();
    });
    // clicked, unlike toggled, fires only on user action, so the setChecked above writes nothing.
    connect(m_reconexao, &QCheckBox::clicked, this, [this](bool ligada) {
        m_reconexaoPendente = ligada;
        _gravarPendentes();
    });

    auto *acoes = new QHBoxLayout;
    acoes->addStretch(1);
    m_cancelar = new QPushButton(tr_(QStringLiteral("cancelar")));
    m_cancelar->setObjectName(QStringLiteral("cancelar"));
    m_salvar = new QPushButton(tr_(QStringLiteral("salvar")));
    m_salvar->setObjectName(QStringLiteral("salvar"));
    // Both footer buttons share one style and differ only in text colour.
    for (auto [b, cor] : {std::pair{m_cancelar, 0xFF9C2317u}, std::pair{m_salvar, 0xFF104D12u}}) {
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; padding: 6px 14px; color: %1;")
                             .arg(QColor::fromRgba(cor).name()));
        acoes->addWidget(b);
    }
    coluna->addLayout(acoes);

    // Closing or cancelling undoes nothing: every choice was already written when it was made.
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_salvar, &QPushButton::clicked, this, [this] {
        // A restart would only bring back what the file holds: with a choice
        // it refused, the user hears why and nothing restarts.
        if (!_gravarPendentes())
            return;
        emit salvarPedido();
        accept();
    });
}

// Writes in this order: language, resolution, reconnection, workshop. The first failure shows the
// alert and returns false, which leaves that value and the ones after it pending, so the next call
// (another choice or "salvar") retries them.
bool DialogoConfiguracoes::_gravarPendentes()
{
    QString erro;
    if (m_linguaPendente) {
        if (!Configuracoes::saveJson(*m_linguaPendente, &erro))
            return _mostrarErro(erro);
        m_linguaPendente.reset();
    }
    if (m_resolucaoPendente) {
        if (!Configuracoes::saveResolution(*m_resolucaoPendente, &erro))
            return _mostrarErro(erro);
        m_resolucaoPendente.reset();
    }
    if (m_reconexaoPendente) {
        if (!Configuracoes::salvarReconexaoAutomatica(*m_reconexaoPendente, &erro))
            return _mostrarErro(erro);
        m_reconexaoPendente.reset();
    }
    if (m_oficinaPendente) {
        // A workshop equal to the stored one is dropped without a write, for example after a field
        // is left again with no change since it was saved.
        if (*m_oficinaPendente != Configuracoes::oficina() && !Configuracoes::salvarOficina(*m_oficinaPendente, &erro))
            return _mostrarErro(erro);
        m_oficinaPendente.reset();
    }
    return true;
}

// Always returns false, so callers can write "return _mostrarErro(erro)"; the reason is inserted
// into the translated message.
bool DialogoConfiguracoes::_mostrarErro(const QString &motivo)
{
    CustomAlertDialog::show(this, false, CustomAlertDialog::iconeErro(),
                            tr_(QStringLiteral("configuracoesnaosalvas")).arg(motivo),
                            tr_(QStringLiteral("configuracoes")));
    return false;
}

// A button next to a plain-text summary of the stored server; the summary also becomes the
// button's accessible description.
void DialogoConfiguracoes::_montarServidor(QVBoxLayout *coluna)
{
    auto *linha = new QHBoxLayout;
    coluna->addLayout(linha);
    m_servidorCentral = new QPushButton(tr_(QStringLiteral("servidorcentral")));
    m_servidorCentral->setObjectName(QStringLiteral("servidorCentral"));
    // Not auto-default, so this button does not become the button that Enter triggers when it has
    // focus.
    m_servidorCentral->setAutoDefault(false);
    m_servidorCentral->setCursor(Qt::PointingHandCursor);
    m_servidorCentral->setStyleSheet(QStringLiteral("font-size: 14px; padding: 5px 10px;"));
    linha->addWidget(m_servidorCentral);
    m_resumoServidor = new QLabel(DialogoServidorCentral::resumo(Configuracoes::servidor()));
    m_resumoServidor->setObjectName(QStringLiteral("resumoServidor"));
    // Plain text keeps characters in the server summary from being read as rich-text markup.
    m_resumoServidor->setTextFormat(Qt::PlainText);
    m_resumoServidor->setStyleSheet(QStringLiteral("font-size: 14px; color: #555555;"));
    linha->addWidget(m_resumoServidor, 1);
    m_servidorCentral->setAccessibleDescription(m_resumoServidor->text());
    connect(m_servidorCentral, &QPushButton::clicked, this, &DialogoConfiguracoes::_abrirServidor);
}

// open() shows the server dialog window-modally and returns at once; WA_DeleteOnClose frees that
// dialog after it closes.
void DialogoConfiguracoes::_abrirServidor()
{
    auto *d = new DialogoServidorCentral(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // The guard is checked before the labels are touched, while the history is updated whatever
    // its state.
    QPointer<DialogoConfiguracoes> eu(this);
    connect(d, &QDialog::finished, this, [eu] {
        // The history syncs with what was set now, restart or not.
        historicoRelatorio::aplicarCentral(historicoRelatorio::historico());
        if (!eu)
            return;
        eu->m_resumoServidor->setText(DialogoServidorCentral::resumo(Configuracoes::servidor()));
        eu->m_servidorCentral->setAccessibleDescription(eu->m_resumoServidor->text());
        eu->m_servidorCentral->setFocus(Qt::OtherFocusReason);
    });
    d->open();
}
