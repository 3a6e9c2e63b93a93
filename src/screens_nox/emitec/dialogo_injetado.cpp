#include "screens_nox/emitec/dialogo_injetado.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "comum/tema.h"
#include "screens_nox/framework/botao_acao.h"
#include "screens_nox/regras/data_control_emitec.h"
#include "ui/desfoque.h"
#include "ui/foco_teclado.h"
#include "ui/icones.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr quint32 vermelhoFechar = 0xFFD01807;

void corDoRotulo(QLabel *l, const QColor &cor)
{
    // The box's style sheet sets every text black; the label's own wins.
    l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold; font-size: 17px;").arg(cor.name()));
}
} // namespace

DialogoInjetado::DialogoInjetado(QWidget *contexto, std::function<void(double)> gerar)
    : DialogoSobreposto(contexto, false), m_gerarRelatorio(std::move(gerar))
{
    setObjectName(QStringLiteral("dialogoInjetado"));
    definirVeu(QColor(0, 0, 0, 77)); // black at 30 %
    // Wide enough for the prompt's first line in every language at the
    // smallest window.
    caixa()->setMinimumWidth(560);

    auto *coluna = new QVBoxLayout(caixa());
    coluna->setContentsMargins(22, 14, 22, 22);
    coluna->setSpacing(10);

    auto *topo = new QHBoxLayout;
    topo->addStretch(1);
    m_fechar = new BotaoTeclado<QToolButton>;
    m_fechar->setObjectName(QStringLiteral("fecharInjetado"));
    m_fechar->setIcon(icones::icone(icones::Tipo::fechar, 22, QColor::fromRgba(vermelhoFechar)));
    m_fechar->setIconSize(QSize(22, 22));
    m_fechar->setToolTip(tr_(QStringLiteral("fechar")));
    m_fechar->setAccessibleName(tr_(QStringLiteral("fechar")));
    m_fechar->setAutoRaise(true);
    connect(m_fechar, &QToolButton::clicked, this, &QDialog::reject);
    topo->addWidget(m_fechar);
    coluna->addLayout(topo);

    // The unit and the accepted range come with the prompt: a technician
    // who must guess either types "130ml" or a quantity in litres.
    const QString textoPrompt = tr_(QStringLiteral("digitequantidadedosada"))
                                    .arg(QString::number(DataControlEmitec::quantidadeMinima),
                                         QString::number(DataControlEmitec::quantidadeMaxima));
    m_prompt = new QLabel(textoPrompt);
    m_prompt->setObjectName(QStringLiteral("promptInjetado"));
    m_prompt->setWordWrap(true);
    corDoRotulo(m_prompt, Qt::black);
    coluna->addWidget(m_prompt);

    m_observacao = new QLabel;
    m_observacao->setObjectName(QStringLiteral("observacaoInjetado"));
    m_observacao->setWordWrap(true);
    m_observacao->setStyleSheet(QStringLiteral("color: #9C2317; font-weight: bold; font-size: 15px;"));
    m_observacao->hide();
    coluna->addWidget(m_observacao);

    m_campo = new QLineEdit;
    m_campo->setObjectName(QStringLiteral("campoInjetado"));
    m_campo->setMaxLength(maximoCaracteres);
    m_campo->setAccessibleName(QString(textoPrompt).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    m_campo->setMinimumHeight(34);
    m_campo->setStyleSheet(QStringLiteral("font-size: 17px;"));
    coluna->addWidget(m_campo);

    m_validacao = new QLabel;
    m_validacao->setObjectName(QStringLiteral("validacaoInjetado"));
    m_validacao->setStyleSheet(QStringLiteral("color: #9C2317; font-size: 14px;"));
    m_validacao->setWordWrap(true);
    m_validacao->hide(); // no empty line between the field and the verdict
    coluna->addWidget(m_validacao);

    m_veredito = new QLabel;
    m_veredito->setObjectName(QStringLiteral("vereditoInjetado"));
    corDoRotulo(m_veredito, Qt::black);
    coluna->addWidget(m_veredito);

    m_gerar = new BotaoTeclado<QPushButton>;
    m_gerar->setObjectName(QStringLiteral("gerarInjetado"));
    m_gerar->setText(tr_(QStringLiteral("gerarrelatorio")));
    m_gerar->setMinimumHeight(36);
    // Enter in the field is the button; the dialog's own default-button rule
    // must not press it a second time.
    m_gerar->setAutoDefault(false);
    coluna->addWidget(m_gerar);
    connect(m_gerar, &QPushButton::clicked, this, &DialogoInjetado::gerarRelatorio);
    connect(m_campo, &QLineEdit::returnPressed, this, &DialogoInjetado::gerarRelatorio);

    connect(m_campo, &QLineEdit::textChanged, this, &DialogoInjetado::verificarNota);
    verificarNota();
    m_campo->setFocus();
}

void DialogoInjetado::verificarNota()
{
    const QString texto = m_campo->text();
    // Validated as it is typed; the message shows once something was typed.
    mostrarValidacao(texto.isEmpty() ? QString() : DataControlEmitec::validarQuantidade(texto));
    switch (DataControlEmitec::verificarNota(texto)) {
    case DataControlEmitec::Nota::vazio:
        m_veredito->setText(QString());
        corDoRotulo(m_veredito, Qt::black);
        break;
    case DataControlEmitec::Nota::aprovado:
        m_veredito->setText(tr_(QStringLiteral("aprovado")));
        corDoRotulo(m_veredito, QColor::fromRgba(cores::aprovado));
        break;
    case DataControlEmitec::Nota::reprovado:
        m_veredito->setText(tr_(QStringLiteral("reprovado")));
        corDoRotulo(m_veredito, QColor::fromRgba(cores::reprovado));
        break;
    case DataControlEmitec::Nota::naoNumero:
        m_veredito->setText(QString()); // the colour stays as it was
        break;
    }
    // Like the message, the verdict takes its line only when it says something.
    m_veredito->setVisible(!m_veredito->text().isEmpty());
    const QColor fundo = QColor::fromRgba(texto.isEmpty() ? cinzaIndisponivel : globlalParametros::corGeral());
    m_gerar->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 8px;"
                                          " font-weight: bold; font-size: 15px; }")
                               .arg(fundo.name()));
}

void DialogoInjetado::gerarRelatorio()
{
    const QString texto = m_campo->text();
    const QString erro = DataControlEmitec::validarQuantidade(texto);
    mostrarValidacao(erro);
    if (erro.isEmpty())
        ombrelux::logar(QStringLiteral("certo"));
    if (texto.isEmpty())
        return;
    const auto valor = DataControlEmitec::lerQuantidade(texto);
    if (!valor) {
        ombrelux::logar(QStringLiteral("Erro ao converter valor para double: ") + QStringLiteral("Invalid double: ")
                        + texto);
        // What was typed stays, with the message above, for the technician to mend.
        m_campo->setFocus();
        return;
    }
    if (m_gerarRelatorio)
        m_gerarRelatorio(*valor);
}

void DialogoInjetado::mostrarValidacao(const QString &erro)
{
    m_validacao->setText(erro);
    m_validacao->setVisible(!erro.isEmpty());
}

void DialogoInjetado::definirObservacao(const QString &texto)
{
    m_observacao->setText(texto);
    m_observacao->setVisible(!texto.isEmpty());
}

void DialogoInjetado::capturarFundo()
{
    QWidget *area = coberta();
    if (!area)
        return;
    // Grabbed while the dialog is still hidden: the page as it looked.
    m_fundo = desfocar(area->grab().toImage(), 5.0);
}

void DialogoInjetado::paintEvent(QPaintEvent *e)
{
    if (!m_fundo.isNull()) {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), m_fundo);
    }
    DialogoSobreposto::paintEvent(e);
}
