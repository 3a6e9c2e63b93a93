/*
 * Shows a restart countdown that reloads the saved configuration when it reaches zero, applies its
 * language and window size, and restarts the application. A Timers object counts down from 5 and
 * calls aoRegressivo on each tick. The countdown starts only at the first show, and Cancel both
 * stops the timer and sets a flag, so a tick that arrives later does nothing.
 */
#include "barras/dialogo_reinicio.h"

#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "comum/log.h"
#include "comum/tema.h"
#include "barras/class_restart.h"
#include "comum/timers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DialogoReinicio::DialogoReinicio(QWidget *parent)
    : DialogoMoldura(parent, QColor::fromRgba(globlalParametros::corGeral()))
{
    setObjectName(QStringLiteral("DialogoReinicio"));
    setMinimumWidth(420);
    auto *coluna = new QVBoxLayout(this);
    coluna->setSpacing(14);
    auto *titulo = new QLabel(tr_(QStringLiteral("reiniciaraplicacao")));
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20px;"));
    coluna->addWidget(titulo);
    m_mensagem = new QLabel(mensagem(5));
    m_mensagem->setObjectName(QStringLiteral("mensagem"));
    m_mensagem->setWordWrap(true);
    m_mensagem->setStyleSheet(QStringLiteral("font-size: 15px;"));
    coluna->addWidget(m_mensagem);
    auto *acoes = new QHBoxLayout;
    acoes->addStretch(1);
    m_cancelar = new QPushButton(tr_(QStringLiteral("cancelar")));
    m_cancelar->setObjectName(QStringLiteral("cancelar"));
    m_cancelar->setFlat(true);
    m_cancelar->setCursor(Qt::PointingHandCursor);
    m_cancelar->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; padding: 6px 14px; color: %1;")
                                  .arg(QColor::fromRgba(0xFF9C2317).name()));
    acoes->addWidget(m_cancelar);
    coluna->addLayout(acoes);

    // Counts from 5 to match the first text, mensagem(5); the second callback ignores its value.
    m_timer = new Timers([this](int s) { aoRegressivo(s); }, [](int) {}, 5, this);
    connect(m_cancelar, &QPushButton::clicked, this, &DialogoReinicio::cancelar);
}

QString DialogoReinicio::mensagem(int segundos)
{
    return tr_(QStringLiteral("reiniciandoem")).arg(segundos);
}

void DialogoReinicio::showEvent(QShowEvent *e)
{
    DialogoMoldura::showEvent(e);
    // m_iniciado keeps a later showEvent, such as a restore after minimising, from starting the
    // count again.
    if (!m_iniciado) {
        m_iniciado = true;
        m_timer->iniciarTimer();
    }
}

void DialogoReinicio::aoRegressivo(int segundos)
{
    // A late tick after "Cancel" neither redraws nor restarts.
    if (m_cancelado)
        return;
    m_mensagem->setText(mensagem(segundos));
    ombrelux::logar(QString::number(segundos));
    // Restarts only when both the tick's value and the timer's remaining count are zero.
    if (segundos == 0 && m_timer->restante == 0) {
        // The file is reloaded first, so the language and size applied are the ones the settings
        // dialog wrote.
        Configuracoes::loadData();
        AllTexts::setLanguage(Configuracoes::getLingua());
        Configuracoes::setWindowsSize(Configuracoes::getResolucao());
        classRestart::reiniciar();
    }
}

void DialogoReinicio::cancelar()
{
    m_cancelado = true;
    m_timer->pararTimer();
    reject();
}

namespace msgRestart {
DialogoReinicio *mostrar(QWidget *contexto)
{
    // Parented to the context's top-level window; open() shows it window-modally and returns at
    // once, and the caller gets the dialog back to connect to.
    auto *d = new DialogoReinicio(contexto ? contexto->window() : nullptr);
    d->open();
    return d;
}
} // namespace msgRestart
