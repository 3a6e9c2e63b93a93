/*
 * Builds two stacked coloured bands, heater first and voltage second, each holding a centred,
 * wrapping white label. definir sets both texts and colours at once, and aplicarTamanhos rescales
 * both bands. The m_faixas and m_textos arrays share their index.
 */
#include "screens_nox/amonia/container_aquecedor_tensao.h"

#include "screens_nox/framework/painel_veredito.h"
#include "ui/atualizacao_barata.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ContainerAquecedoreTensao::ContainerAquecedoreTensao(QWidget *parent) : QWidget(parent)
{
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    for (int i = 0; i < 2; ++i) {
        m_faixas[i] = new FaixaVeredito;
        // This 36 px minimum holds only until aplicarTamanhos sets its own height.
        m_faixas[i]->setMinimumHeight(36);
        auto *linha = new QHBoxLayout(m_faixas[i]);
        linha->setContentsMargins(8, 2, 8, 2);
        m_textos[i] = new QLabel;
        m_textos[i]->setAlignment(Qt::AlignCenter);
        m_textos[i]->setWordWrap(true);
        definirCorTexto(m_textos[i], Qt::white);
        linha->addWidget(m_textos[i]);
        col->addWidget(m_faixas[i]);
    }
    // Object names let tests and style sheets tell the two bands apart.
    m_faixas[0]->setObjectName(QStringLiteral("faixaAquecedor"));
    m_faixas[1]->setObjectName(QStringLiteral("faixaTensao"));
}

void ContainerAquecedoreTensao::definir(const QString &aquecedor, const QColor &corAquecedor,
                                        const QString &tensao, const QColor &corTensao)
{
    const QString textos[2] = {aquecedor, tensao};
    const QColor cores[2] = {corAquecedor, corTensao};
    for (int i = 0; i < 2; ++i) {
        definirTexto(m_textos[i], textos[i]);
        m_faixas[i]->definirCor(cores[i]);
        // The accessible name is written only when it differs, so a redraw with the same text
        // leaves it untouched.
        if (m_faixas[i]->accessibleName() != textos[i])
            m_faixas[i]->setAccessibleName(textos[i]);
    }
}

void ContainerAquecedoreTensao::aplicarTamanhos(int fonte, int altura)
{
    for (int i = 0; i < 2; ++i) {
        // Both labels get the same bold font size, and both bands the same minimum height.
        definirFonte(m_textos[i], fonte, true);
        m_faixas[i]->setMinimumHeight(altura);
    }
}
