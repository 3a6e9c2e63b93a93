/*
 * Shows the opening animation centred on white, scaled to the window, and runs the given callback
 * once after duracaoMs. If Configuracoes::mainAddr() throws, the error is logged and the movie
 * gets an empty path, so it fails isValid and only a log line follows. The timer lambda checks a
 * QPointer, so nothing runs on a deleted splash, and it frees the movie before calling aoTerminar.
 */
#include "shell/splash.h"

#include "comum/configuracoes.h"
#include "comum/log.h"

#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

Splash::Splash(std::function<void()> aoTerminar, QWidget *parent)
    : QWidget(parent), m_imagem(new QLabel(this)), m_filme(nullptr)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_imagem, 0, Qt::AlignCenter);
    m_imagem->setAlignment(Qt::AlignCenter);

    QString caminho;
    try {
        caminho = Configuracoes::mainAddr() + QStringLiteral("assets/images/aberturaTALVORAN.gif");
    } catch (const std::exception &e) {
        ombrelux::logar(QString::fromUtf8(e.what()));
    }
    m_filme = new QMovie(caminho, QByteArray(), this);
    if (m_filme->isValid()) {
        m_imagem->setMovie(m_filme);
        m_filme->start();
    } else {
        ombrelux::logar(QStringLiteral("animação de abertura não encontrada: ") + caminho);
    }

    ombrelux::logar(QStringLiteral("on Init"));
    QPointer<Splash> eu(this);
    QTimer::singleShot(duracaoMs, this, [eu, aoTerminar] {
        if (!eu)
            return;
        ombrelux::logar(QStringLiteral("On End"));
        if (eu->m_filme) {
            // Its frames are window-sized images: let them go now.
            eu->m_filme->stop();
            // The label lets go of the movie before the movie is deleted.
            eu->m_imagem->clear();
            delete eu->m_filme;
            eu->m_filme = nullptr;
        }
        if (aoTerminar)
            aoTerminar();
    });
}

void Splash::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _ajustarTamanho();
}

void Splash::_ajustarTamanho()
{
    // The animation is asked for at 2000 x 1500 and shown as large as the
    // window allows, keeping its proportions.
    if (!m_filme || !m_filme->isValid())
        return;
    QSize alvo(2000, 1500);
    // Example: a 1000 x 1000 window gives 1000 x 750, since width is the limiting side.
    alvo.scale(size(), Qt::KeepAspectRatio);
    m_filme->setScaledSize(alvo);
}
