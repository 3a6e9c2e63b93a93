#include "barras/pilha_telas.h"

#include "barras/tela_empilhavel.h"

PilhaTelas::PilhaTelas(QWidget *parent) : QStackedWidget(parent) {}

void PilhaTelas::empilhar(QWidget *tela, std::function<void()> aoFechar)
{
    m_entradas.append({tela, std::move(aoFechar)});
    addWidget(tela);
    setCurrentWidget(tela);
    tela->setFocus();
}

bool PilhaTelas::desempilhar()
{
    if (m_entradas.isEmpty())
        return false;
    const Entrada topo = m_entradas.takeLast();
    if (auto *t = dynamic_cast<TelaEmpilhavel *>(topo.tela))
        t->aoSerFechada();
    removeWidget(topo.tela);
    topo.tela->hide();
    // Deleted on a later turn: a chunk already scheduled for the screen's
    // callback may still arrive and must find it (and drop the bytes).
    topo.tela->deleteLater();
    emit telaFechada(topo.tela);
    if (topo.aoFechar)
        topo.aoFechar();
    return true;
}

bool PilhaTelas::fechar(QWidget *tela)
{
    if (m_entradas.isEmpty() || m_entradas.last().tela != tela)
        return false;
    return desempilhar();
}

PilhaTelas *PilhaTelas::de(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *pilha = qobject_cast<PilhaTelas *>(p))
            return pilha;
    }
    return nullptr;
}
