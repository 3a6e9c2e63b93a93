/*
 * Shows a frameless "loading" overlay: its screen is dimmed by a translucent black veil, with
 * large, bold, white, centred text. It covers the screen's area as soon as it is built. fechar
 * ends it as accepted, since reject does nothing.
 */
#include "screens_nox/eficiencia/aviso_carregando.h"

#include "comum/all_texts.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

AvisoCarregando::AvisoCarregando(QWidget *tela) : DialogoSobreposto(tela, false)
{
    setObjectName(QStringLiteral("avisoCarregando"));
    semMoldura();
    definirVeu(QColor(0, 0, 0, 0x8A));
    m_texto = new QLabel(tr_(QStringLiteral("carregando")));
    m_texto->setObjectName(QStringLiteral("textoCarregando"));
    m_texto->setAlignment(Qt::AlignCenter);
    QFont f = m_texto->font();
    f.setBold(true);
    f.setPointSize(24);
    m_texto->setFont(f);
    m_texto->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    auto *l = new QVBoxLayout(caixa());
    l->addWidget(m_texto);
    cobrirArea(tela);
}

void AvisoCarregando::fechar()
{
    done(QDialog::Accepted);
}
