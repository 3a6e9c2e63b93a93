#include "shell/janela_principal.h"

#include "barras/pilha_telas.h"

#include <QCloseEvent>
#include <QVBoxLayout>

JanelaPrincipal::JanelaPrincipal(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("MENU"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pilha = new PilhaTelas;
    layout->addWidget(m_pilha);
}

void JanelaPrincipal::definirTelaBase(QWidget *tela)
{
    QWidget *antiga = m_pilha->count() > 0 ? m_pilha->widget(0) : nullptr;
    m_pilha->insertWidget(0, tela);
    if (m_pilha->count() == 1 || m_pilha->currentWidget() == antiga)
        m_pilha->setCurrentWidget(tela);
    if (antiga) {
        m_pilha->removeWidget(antiga);
        antiga->deleteLater();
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
