#include "barras/chat_bot.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "ui/custom_alert_dialog.h"
#include "ui/dialogo_moldura.h"
#include "barras/enderecos.h"
#include "ui/icones.h"
#include "plataforma/plataforma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

// The web engine is there when the build links it (its headers are then on
// the include path).
#if !defined(OMBRELUX_WEBENGINE) && __has_include(<QWebEngineView>)
#define OMBRELUX_WEBENGINE 1
#endif

#ifdef OMBRELUX_WEBENGINE
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

namespace {
#ifdef OMBRELUX_WEBENGINE
// ChatBotWindows._controller: one view for the whole run.
QPointer<QWebEngineView> g_controller;

QWebEngineView *prepararController()
{
    if (!g_controller) {
        g_controller = new QWebEngineView;
        QWebEnginePage *pagina = g_controller->page();
        // Links the page opens in a new window go to the default browser.
        QObject::connect(pagina, &QWebEnginePage::newWindowRequested, pagina,
                         [](QWebEngineNewWindowRequest &pedido) {
                             plataforma::abrirEndereco(pedido.requestedUrl().toString());
                         });
    }
    return g_controller;
}
#endif

QString textoSemEndereco()
{
    const std::optional<QString> t = AllTexts::getTexto(QStringLiteral("ajudanaoconfigurada"));
    if (t && *t != QLatin1String("null"))
        return *t;
    return QStringLiteral("A ajuda online não está configurada neste computador.");
}
} // namespace

ChatBotInterface &ChatBotInterface::padrao()
{
    static ChatBotWindows chat;
    return chat;
}

QSize ChatBotInterface::tamanhoWebView(const QSize &janela)
{
    return QSize(janela.width() > 605 ? 500 : 380, qRound(janela.height() * 0.7));
}

bool ChatBotWindows::webViewCriado()
{
#ifdef OMBRELUX_WEBENGINE
    return !g_controller.isNull();
#else
    return false;
#endif
}

QDialog *ChatBotWindows::showChatBot(QWidget *contexto)
{
    const QString endereco = enderecos::chat();
    if (endereco.isEmpty()) {
        return CustomAlertDialog::show(contexto, false, {icones::Tipo::info, 35, QColor::fromRgba(0xFAB4B4B4)},
                                       textoSemEndereco(), QStringLiteral("ChatBot"));
    }
#ifndef OMBRELUX_WEBENGINE
    return CustomAlertDialog::show(contexto, false, {icones::Tipo::info, 35, QColor::fromRgba(0xFAB4B4B4)},
                                   textoSemEndereco(), QStringLiteral("ChatBot"));
#else
    QWidget *janela = contexto ? contexto->window() : nullptr;
    auto *dialogo = new DialogoMoldura(janela, QColor::fromRgba(0xFF104D12), 10, 5, QColor::fromRgba(0xFFE5F7D7));
    dialogo->setObjectName(QStringLiteral("ChatBot"));
    auto *coluna = new QVBoxLayout(dialogo);
    auto *cabecalho = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("ChatBot"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
    cabecalho->addWidget(titulo);
    cabecalho->addStretch(1);
    auto *fechar = new QPushButton;
    fechar->setFixedSize(30, 30);
    fechar->setIcon(icones::icone(icones::Tipo::fechar, 18, Qt::white));
    fechar->setStyleSheet(QStringLiteral("QPushButton { background: #D01807; border-radius: 15px; }"));
    fechar->setCursor(Qt::PointingHandCursor);
    QObject::connect(fechar, &QPushButton::clicked, dialogo, &QDialog::accept);
    cabecalho->addWidget(fechar);
    coluna->addLayout(cabecalho);

    QWebEngineView *view = prepararController();
    view->page()->setBackgroundColor(Qt::transparent);
    view->setFixedSize(tamanhoWebView(janela ? janela->size() : QSize(1280, 720)));
    auto *rolagem = new QScrollArea;
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setStyleSheet(QStringLiteral("background: transparent;"));
    rolagem->setWidget(view);
    rolagem->setWidgetResizable(false);
    rolagem->setMinimumSize(view->size() + QSize(4, 4));
    if (janela)
        rolagem->setMaximumHeight(int(janela->height() * 0.85));
    coluna->addWidget(rolagem);

    // The view outlives the dialog: take it back before the dialog goes.
    QObject::connect(dialogo, &QDialog::finished, view, [view, rolagem] {
        rolagem->takeWidget();
        view->hide();
        view->setParent(nullptr);
    });
    // Each opening loads the page afresh; the address is never logged.
    view->load(QUrl(endereco));
    view->show();
    dialogo->open();
    return dialogo;
#endif
}
