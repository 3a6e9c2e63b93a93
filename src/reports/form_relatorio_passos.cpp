// The report form's pages: basic data, the part, its damage, the photographs
// and the remarks, with their fields and checks.
#include "reports/form_relatorio.h"

#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "reports/form_relatorio_estilo.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace form_relatorio_estilo;

// Builds an optional label, the line edit, then a row holding a hidden message and a count. The
// edit and message are registered under nome in m_campos and m_mensagens, where _validarCampo and
// the test accessors find them; alvo is the ReportDataValidacao member the edit mirrors.
QLineEdit *FormRelatorio::_campo(QVBoxLayout *layout, const QString &nome, const QString &rotulo, const QString &dica,
                                 int maximo, QString ReportDataValidacao::*alvo, int contagem)
{
    // The widgets go on the layout's own widget; for the free-text damage field that is
    // m_blocoOutras.
    QWidget *pai = layout->parentWidget();
    auto *e = new QLineEdit(pai);
    if (!rotulo.isEmpty()) {
        auto *l = new QLabel(tr_(rotulo), pai);
        // This object name is what formRelatorio looks for to resize labels to the window.
        l->setObjectName(QStringLiteral("rotuloCampo"));
        l->setBuddy(e);
        QFont f = l->font();
        f.setPixelSize(18);
        l->setFont(f);
        layout->addWidget(l);
    }
    // Named for screen readers by its label (the hint where it has none).
    e->setAccessibleName(tr_(rotulo.isEmpty() ? dica : rotulo));
    e->setObjectName(nome);
    e->setMaxLength(maximo);
    e->setPlaceholderText(tr_(dica));
    // Set before textChanged is connected, so a prefilled serial or technician neither marks the
    // field nor shows a message.
    e->setText(m_dados.*alvo);
    layout->addWidget(e);
    auto *linhaInfo = new QHBoxLayout;
    auto *msg = new QLabel(pai);
    msg->setObjectName(QStringLiteral("mensagem_") + nome);
    msg->setWordWrap(true);
    msg->setStyleSheet(QStringLiteral("color:#B3261E;"));
    msg->setVisible(false);
    auto *contador = new QLabel(pai);
    contador->setAlignment(Qt::AlignRight | Qt::AlignTop);
    contador->setStyleSheet(QStringLiteral("color:#666;"));
    // A long message beside it never squeezes the count.
    contador->setMinimumWidth(contador->fontMetrics().horizontalAdvance(QStringLiteral("000/000")));
    // contagem 0 falls back to maximo, so a new 40-character field starts with the count "0/40".
    const int total = contagem > 0 ? contagem : maximo;
    contador->setText(QStringLiteral("%1/%2").arg(e->text().size()).arg(total));
    linhaInfo->addWidget(msg, 1);
    linhaInfo->addWidget(contador);
    layout->addLayout(linhaInfo);
    m_campos.insert(nome, e);
    m_mensagens.insert(nome, msg);
    // textChanged also fires on programmatic changes: it writes the text back to m_dados and
    // updates the count. It validates only fields already marked as changed, so an untouched field
    // never shows "required".
    connect(e, &QLineEdit::textChanged, this, [this, e, alvo, contador, total, nome](const QString &t) {
        m_dados.*alvo = t;
        contador->setText(QStringLiteral("%1/%2").arg(t.size()).arg(total));
        if (e->property("alterado").toBool())
            _validarCampo(nome);
        _atualizar();
    });
    // The message appears once the user has changed the field.
    connect(e, &QLineEdit::textEdited, this, [this, e, nome] {
        e->setProperty("alterado", true);
        _validarCampo(nome);
    });
    return e;
}

bool FormRelatorio::_validarCampo(const QString &nome)
{
    QLineEdit *e = m_campos.value(nome);
    QLabel *msg = m_mensagens.value(nome);
    // An unknown name has nothing to show, so it counts as valid.
    if (!e || !msg)
        return true;
    // Marking here means that once _proximo has checked a field, later changes revalidate it live.
    e->setProperty("alterado", true);
    // For a field with its own warning function, its text is shown but the field always passes.
    if (const auto aviso = m_avisos.constFind(nome); aviso != m_avisos.constEnd()) {
        // A warning, never a hold on the step.
        const QString texto = (*aviso)(e->text());
        msg->setText(texto);
        msg->setVisible(!texto.isEmpty());
        e->setAccessibleDescription(texto);
        return true;
    }
    // The returned key is empty when the text is acceptable; otherwise it is translated into the
    // message.
    const QString chave = ReportDataValidacao::erroObrigatorio(e->text());
    msg->setText(chave.isEmpty() ? QString() : tr_(chave));
    msg->setVisible(!chave.isEmpty());
    e->setAccessibleDescription(msg->text());
    return chave.isEmpty();
}

QString FormRelatorio::mensagemCampo(const QString &campo) const
{
    QLabel *msg = m_mensagens.value(campo);
    // A hidden message counts as none, so it returns empty.
    return msg && !msg->isHidden() ? msg->text() : QString();
}

QLineEdit *FormRelatorio::campo(const QString &nome) const
{
    return m_campos.value(nome);
}

QCheckBox *FormRelatorio::caixaAvaria(int indice) const
{
    // Outside the boxes built by _passoAvarias the result is nullptr, not an assertion.
    return indice >= 0 && indice < m_caixas.size() ? m_caixas.at(indice) : nullptr;
}

QWidget *FormRelatorio::_passoDadosBasicos()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    _campo(l, QStringLiteral("nomeCliente"), QStringLiteral("nomecliente"), QStringLiteral("digitenomecliente"), 40,
           &ReportDataValidacao::nomeCliente);
    _campo(l, QStringLiteral("nomeTecnico"), QStringLiteral("nometecnico"), QStringLiteral("digitenometecnico"), 40,
           &ReportDataValidacao::nomeTecnico);
    _campo(l, QStringLiteral("ordemServico"), QStringLiteral("ordemservico"), QStringLiteral("numordemservico"), 30,
           &ReportDataValidacao::ordemServico);
    _campo(l, QStringLiteral("serialEquipamento"), QStringLiteral("serialequip"), QStringLiteral("digiteserialequip"),
           40, &ReportDataValidacao::serialEquipamento);
    // The workshop of the settings, which heads the report's first page.
    const QString oficina = Configuracoes::oficina().nome;
    // Without a workshop name in the settings, the line is empty and hidden.
    m_oficina = new QLabel(oficina.isEmpty() ? QString() : tr_(QStringLiteral("oficinadorelatorio")).arg(oficina), w);
    m_oficina->setObjectName(QStringLiteral("oficina"));
    m_oficina->setWordWrap(true);
    m_oficina->setStyleSheet(QStringLiteral("color:#5A5A5A;"));
    m_oficina->setVisible(!oficina.isEmpty());
    l->addWidget(m_oficina);
    l->addStretch();
    return w;
}

QWidget *FormRelatorio::_passoPeca()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    _campo(l, QStringLiteral("partNumber"), QStringLiteral("partnumber"), QStringLiteral("partnumber"), 40,
           &ReportDataValidacao::partNumber);
    _campo(l, QStringLiteral("serialNumber"), QStringLiteral("serialnumber"), QStringLiteral("digiteserialnumber"), 40,
           &ReportDataValidacao::serialNumber);
    m_vistoPeca = _rotuloVisto(l, QStringLiteral("vistoPeca"));
    _blocoVeiculo(l);
    l->addStretch();
    return w;
}

QWidget *FormRelatorio::_passoAvarias()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *titulo = new QLabel(tr_(QStringLiteral("avarias")), w);
    titulo->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    l->addWidget(titulo);
    // Must stay in the same order as kChavesAvarias, because index i pairs each label key with its
    // member.
    bool ReportDataValidacao::*flags[] = {&ReportDataValidacao::semAvarias,         &ReportDataValidacao::danosFisicos,
                                          &ReportDataValidacao::terminaisAmassados, &ReportDataValidacao::sinaisViolacao,
                                          &ReportDataValidacao::fiacaoRompida,      &ReportDataValidacao::conectorQuebrado,
                                          &ReportDataValidacao::outros};
    for (int i = 0; i < kChavesAvarias.size(); ++i) {
        auto *c = new QCheckBox(tr_(kChavesAvarias.at(i)), w);
        // Set before the connection, so the initial state does not run the handler.
        c->setChecked(m_dados.*flags[i]);
        auto flag = flags[i];
        // Independent boxes: ticking one never clears another.
        connect(c, &QCheckBox::toggled, this, [this, flag](bool v) {
            m_dados.*flag = v;
            // The free-text block follows the outros flag on every toggle of any box; the pointer
            // is checked because the block is created after the boxes.
            if (m_blocoOutras)
                m_blocoOutras->setVisible(m_dados.outros);
            _atualizar();
        });
        m_caixas << c;
        l->addWidget(c);
    }
    m_blocoOutras = new QWidget(w);
    auto *lo = new QVBoxLayout(m_blocoOutras);
    lo->setContentsMargins(0, 0, 0, 0);
    _campo(lo, QStringLiteral("outrasAvarias"), QString(), QStringLiteral("outros"), 100,
           &ReportDataValidacao::outrasAvarias);
    m_blocoOutras->setVisible(false);
    l->addWidget(m_blocoOutras);
    l->addStretch();
    return w;
}

QWidget *FormRelatorio::_passoFotos()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *caixa = new QStackedWidget(w);
    caixa->setFixedSize(400, 150);
    caixa->setStyleSheet(QStringLiteral("background:#CFCDCD;"));
    m_semFotos = new QLabel(tr_(QStringLiteral("insiraatequatroimgs")));
    m_semFotos->setAlignment(Qt::AlignCenter);
    m_semFotos->setWordWrap(true);
    m_semFotos->setStyleSheet(QStringLiteral("color:white;font-weight:bold;font-size:16px;background:#CFCDCD;"));
    // Each photograph as a thumbnail over its file name, four to a row.
    m_listaFotos = new QListWidget;
    m_listaFotos->setObjectName(QStringLiteral("listaFotos"));
    m_listaFotos->setStyleSheet(
        QStringLiteral("QListWidget{background:#CFCDCD;border:none;padding:8px 6px;font-size:11px;}"));
    m_listaFotos->setViewMode(QListView::IconMode);
    m_listaFotos->setIconSize(QSize(kLadoMiniatura, kLadoMiniatura));
    // Each cell is 92 wide and 98 tall (72 plus 26 for the name). Four cells take 368 of the box's
    // 388 usable pixels, and a fifth would need 460.
    m_listaFotos->setGridSize(QSize(92, kLadoMiniatura + 26));
    m_listaFotos->setMovement(QListView::Static);
    m_listaFotos->setResizeMode(QListView::Adjust);
    m_listaFotos->setWordWrap(false);
    m_listaFotos->setTextElideMode(Qt::ElideMiddle);
    m_listaFotos->setSelectionMode(QAbstractItemView::NoSelection);
    // The list cannot take focus, so Tab moves on to the add and remove buttons.
    m_listaFotos->setFocusPolicy(Qt::NoFocus);
    caixa->addWidget(m_semFotos);
    caixa->addWidget(m_listaFotos);
    l->addWidget(caixa, 0, Qt::AlignHCenter);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    m_btAdicionar = botaoTexto(tr_(QStringLiteral("adicionarimg")), corGeral(), w);
    m_btRemover = botaoTexto(tr_(QStringLiteral("removerimg")), corGeral(), w);
    connect(m_btAdicionar, &QPushButton::clicked, this, &FormRelatorio::_adicionarFotos);
    connect(m_btRemover, &QPushButton::clicked, this, &FormRelatorio::_removerFotos);
    botoes->addWidget(m_btAdicionar);
    botoes->addWidget(m_btRemover);
    botoes->addStretch();
    l->addLayout(botoes);
    l->addStretch();
    return w;
}

QWidget *FormRelatorio::_passoObservacoes()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *titulo = new QLabel(tr_(QStringLiteral("observacoes")), w);
    titulo->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    l->addWidget(titulo);
    m_observacoes = new QPlainTextEdit(w);
    // Four text lines plus 16 px for the frame and margins.
    m_observacoes->setFixedHeight(m_observacoes->fontMetrics().lineSpacing() * 4 + 16);
    auto *contador = new QLabel(QStringLiteral("0/%1").arg(kMaxObservacoes), w);
    contador->setAlignment(Qt::AlignRight);
    contador->setStyleSheet(QStringLiteral("color:#666;"));
    connect(m_observacoes, &QPlainTextEdit::textChanged, this, [this, contador] {
        QString t = m_observacoes->toPlainText();
        // Pasting 250 characters keeps the first 200, and the count reads "200/200".
        if (t.size() > kMaxObservacoes) {
            // Keep the limit the way a line input does: the excess is not taken.
            t.truncate(kMaxObservacoes);
            // The blocker keeps setPlainText from re-entering this handler; the cursor is then
            // moved back to the end.
            QSignalBlocker b(m_observacoes);
            m_observacoes->setPlainText(t);
            m_observacoes->moveCursor(QTextCursor::End);
        }
        m_dados.observacoes = t;
        contador->setText(QStringLiteral("%1/%2").arg(t.size()).arg(kMaxObservacoes));
    });
    l->addWidget(m_observacoes);
    l->addWidget(contador);
    l->addStretch();
    return w;
}
