// The report form's answers to a generation: the saved message (which file,
// where, open it or its folder) and the error message; and what the user is
// told when the system cannot open the file or the folder.
#include "reports/form_relatorio.h"

#include "comum/all_texts.h"
#include "reports/form_relatorio_estilo.h"
#include "ui/aviso_abertura.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

using namespace form_relatorio_estilo;

// Shows the result of a report generation and reacts to it. The saved message is a frameless modal
// dialog that names the file and its folder. Its buttons open the file or the folder through
// `_abrirOuAvisar`, which tries the injected opener first and otherwise warns the user. Closing
// the message, by any means, also accepts the form once a report exists. `_mostrarErro` shows a
// warning box with the error appended. Each message closes the one it replaces, and
// `m_msgSalvo`/`m_msgErro` point at the current one.
void FormRelatorio::_mostrarSalvo()
{
    // An earlier saved message still on screen is closed first, so a second generation does not
    // leave two stacked.
    if (m_msgSalvo)
        m_msgSalvo->close();
    auto *d = new QDialog(this, Qt::Dialog | Qt::FramelessWindowHint);
    d->setObjectName(QStringLiteral("mensagemSalvo"));
    // Deleted on close, so each call builds a fresh dialog.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setStyleSheet(QStringLiteral("#mensagemSalvo{background:white;border:3px solid %1;border-radius:12px;}")
                         .arg(QLatin1String(kCorBorda)));
    auto *l = new QVBoxLayout(d);
    l->setContentsMargins(24, 18, 24, 14);
    auto *salvo = new QLabel(tr_(QStringLiteral("pdfsalvo")), d);
    salvo->setObjectName(QStringLiteral("textoSalvo"));
    salvo->setAlignment(Qt::AlignCenter);
    salvo->setStyleSheet(QStringLiteral("font-size:18pt;font-weight:bold;"));
    l->addWidget(salvo);
    // Which file, and where: what a technician looks for later or mails on.
    const QString caminho = m_enderecoRelatorio;
    // The folder comes from the same path, e.g. "/r/a.pdf" gives "/r".
    const QString pasta = QFileInfo(caminho).absolutePath();
    auto *arquivo = new QLabel(QFileInfo(caminho).fileName(), d);
    arquivo->setObjectName(QStringLiteral("arquivoSalvo"));
    // Native separators show the folder as the system writes it, with backslashes on Windows.
    auto *ondeFica = new QLabel(QDir::toNativeSeparators(pasta), d);
    ondeFica->setObjectName(QStringLiteral("pastaSalvo"));
    ondeFica->setStyleSheet(QStringLiteral("color:#5A5A5A;"));
    for (QLabel *r : {arquivo, ondeFica}) {
        r->setAlignment(Qt::AlignCenter);
        r->setWordWrap(true);
        r->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->addWidget(r);
    }
    l->addSpacing(6);
    auto *ver = new QLabel(tr_(QStringLiteral("visualizarpdf")), d);
    ver->setAlignment(Qt::AlignCenter);
    l->addWidget(ver);
    auto *botoes = new QHBoxLayout;
    auto *fechar = botaoTexto(tr_(QStringLiteral("fechar")), QLatin1String(kCorFechar), d);
    fechar->setObjectName(QStringLiteral("fecharSalvo"));
    auto *abrirPasta = botaoTexto(tr_(QStringLiteral("abrirpasta")), corGeral(), d);
    abrirPasta->setObjectName(QStringLiteral("abrirPasta"));
    auto *visualizar = botaoTexto(tr_(QStringLiteral("visualizar")), corGeral(), d);
    visualizar->setObjectName(QStringLiteral("visualizar"));
    botoes->addStretch();
    botoes->addWidget(fechar);
    botoes->addWidget(abrirPasta);
    botoes->addWidget(visualizar);
    l->addLayout(botoes);
    connect(fechar, &QPushButton::clicked, d, &QDialog::close);
    // Both paths are captured by value, so the buttons keep acting on what the labels show.
    connect(visualizar, &QPushButton::clicked, this, [this, caminho, d] { _abrirOuAvisar(caminho, false, d); });
    connect(abrirPasta, &QPushButton::clicked, this, [this, pasta, d] { _abrirOuAvisar(pasta, true, d); });
    // The report is written: the form has done its work and closes with the
    // message, however that is closed.
    connect(d, &QDialog::finished, this, [this] {
        // Without a generated report the form stays open after the message closes.
        if (m_gerado)
            accept();
    });
    d->setModal(true);
    m_msgSalvo = d;
    // `open()` returns at once; the outcome arrives only through `finished`.
    d->open();
}

void FormRelatorio::_abrirOuAvisar(const QString &caminho, bool pasta, QWidget *sobre)
{
    // If no opener is set, or it returns false, the user is warned over `sobre`, the saved dialog,
    // so the warning sits above that modal message.
    if (m_abridor && m_abridor(caminho))
        return;
    avisoAbertura::mostrar(sobre, pasta ? avisoAbertura::Alvo::pasta : avisoAbertura::Alvo::arquivo, caminho);
}

void FormRelatorio::_mostrarErro(const QString &erro)
{
    if (m_msgErro)
        m_msgErro->close();
    // The error text is appended directly after the translated lead-in, with no separator added
    // here.
    auto *caixa = new QMessageBox(QMessageBox::Warning, tr_(QStringLiteral("gerarrelatorio")),
                                  tr_(QStringLiteral("errogerarrelatorio")) + erro, QMessageBox::Ok,
                                  this);
    caixa->setObjectName(QStringLiteral("mensagemErro"));
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    m_msgErro = caixa;
    caixa->open();
}
