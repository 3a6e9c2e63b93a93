/*
 * Builds the non-modal chat dialog: a header row with a bold title and a round close button,
 * placed over a fixed-size web view inside a scroll area, and then starts loading the page. Links
 * that the page asks to open in a new window are passed to plataforma::abrirEndereco and never
 * open inside the view. trazerAFrente can be called again at any time to bring the existing window
 * back.
 */
#include "janela_ajuda.h"

#include "plataforma/plataforma.h"
#include "ui/icones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

JanelaAjuda::JanelaAjuda(const QSize &tamanhoVisao, const QUrl &endereco)
    : DialogoMoldura(nullptr, QColor::fromRgba(0xFF104D12), 10, 5, QColor::fromRgba(0xFFE5F7D7))
{
    setObjectName(QStringLiteral("ChatBot"));
    setWindowTitle(QStringLiteral("ChatBot"));
    setModal(false);
    auto *coluna = new QVBoxLayout(this);
    auto *cabecalho = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("ChatBot"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
    cabecalho->addWidget(titulo);
    cabecalho->addStretch(1);
    auto *fechar = new QPushButton;
    fechar->setObjectName(QStringLiteral("fechar"));
    fechar->setAccessibleName(QStringLiteral("fechar"));
    fechar->setFixedSize(30, 30);
    fechar->setIcon(icones::icone(icones::Tipo::fechar, 18, Qt::white));
    fechar->setStyleSheet(QStringLiteral("QPushButton { background: #D01807; border-radius: 15px; }"));
    fechar->setCursor(Qt::PointingHandCursor);
    // Closing accepts the dialog, which also emits finished, so anything connected to finished
    // learns that the window was closed.
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    cabecalho->addWidget(fechar);
    coluna->addLayout(cabecalho);

    m_visao = new QWebEngineView;
    QWebEnginePage *pagina = m_visao->page();
    // The page gets no opaque background of its own, so whatever the dialog paints stays visible
    // behind it.
    pagina->setBackgroundColor(Qt::transparent);
    // Links the page opens in a new window go to the default browser.
    connect(pagina, &QWebEnginePage::newWindowRequested, this, [](QWebEngineNewWindowRequest &pedido) {
        plataforma::abrirEndereco(pedido.requestedUrl().toString());
    });
    // The view keeps exactly this size: the scroll area below does not resize its widget, and its
    // minimum is the view's size plus 4 px on each axis.
    m_visao->setFixedSize(tamanhoVisao);
    auto *rolagem = new QScrollArea;
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setStyleSheet(QStringLiteral("background: transparent;"));
    rolagem->setWidget(m_visao);
    rolagem->setWidgetResizable(false);
    rolagem->setMinimumSize(tamanhoVisao + QSize(4, 4));
    // The content scrolls when the screen is too short for it.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        rolagem->setMaximumHeight(int(tela->availableGeometry().height() * 0.85));
    coluna->addWidget(rolagem);
    // The address carries the service's token: it is never logged.
    m_visao->load(endereco);
}

void JanelaAjuda::trazerAFrente()
{
    // showNormal first undoes minimizing, raise stacks the window above the others, and
    // activateWindow gives it input focus.
    showNormal();
    raise();
    activateWindow();
}
