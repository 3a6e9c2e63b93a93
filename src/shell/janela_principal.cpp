/*
 * Builds the window around one PilhaTelas that fills it edge to edge. It swaps the bottom screen
 * while leaving any screen on top in view, and turns the close button into a call to
 * aoPedirFechamento while prevent-close is on. A one-second single-shot timer hands freed memory
 * back through plataforma::devolverMemoriaLivre; it is restarted when the stack falls back to its
 * bottom screen or the bottom screen is replaced.
 */
#include "shell/janela_principal.h"

#include "barras/pilha_telas.h"
#include "plataforma/memoria_livre.h"

#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>

JanelaPrincipal::JanelaPrincipal(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("MENU"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pilha = new PilhaTelas;
    layout->addWidget(m_pilha);
    // After the screen that went has been deleted (on a later turn) and the
    // menu has been drawn again.
    m_devolverMemoria = new QTimer(this);
    m_devolverMemoria->setSingleShot(true);
    m_devolverMemoria->setInterval(1000);
    connect(m_devolverMemoria, &QTimer::timeout, this, [] { plataforma::devolverMemoriaLivre(); });
    connect(m_pilha, &PilhaTelas::telaFechada, this, [this] {
        // Only a close that leaves just the bottom screen starts it.
        if (m_pilha->count() <= 1)
            m_devolverMemoria->start();
    });
}

void JanelaPrincipal::definirTelaBase(QWidget *tela)
{
    QWidget *antiga = m_pilha->count() > 0 ? m_pilha->widget(0) : nullptr;
    m_pilha->insertWidget(0, tela);
    // The new screen sits at index 0 and becomes current only if it is alone or the old bottom
    // screen was showing, so a test screen on top stays in view.
    if (m_pilha->count() == 1 || m_pilha->currentWidget() == antiga)
        m_pilha->setCurrentWidget(tela);
    if (antiga) {
        m_pilha->removeWidget(antiga);
        antiga->deleteLater();
        m_devolverMemoria->start();
    }
}

void JanelaPrincipal::closeEvent(QCloseEvent *e)
{
    if (m_impedirFechamento) {
        e->ignore();
        if (aoPedirFechamento)
            aoPedirFechamento();
        return;
    }
    QWidget::closeEvent(e);
}
