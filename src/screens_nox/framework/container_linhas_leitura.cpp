/*
 * Builds a white rounded frame holding a three-column grid with one row per Linha: the label, the
 * value (which starts as "-") and the unit. The three label lists are filled together, so one
 * index names the same row in each. definir and the valor/rotulo accessors index these lists
 * directly, so a row number must lie between 0 and the number of rows minus one. aplicarTamanhos
 * sets the fonts of all rows in one call.
 */
#include "screens_nox/framework/container_linhas_leitura.h"

#include "ui/atualizacao_barata.h"

#include <QGridLayout>
#include <QLabel>

ContainerLinhasLeitura::ContainerLinhasLeitura(const QList<Linha> &linhas, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("containerLinhasLeitura"));
    setStyleSheet(QStringLiteral("#containerLinhasLeitura { background: white; border-radius: 10px; }"));
    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(10, 6, 10, 6);
    grade->setHorizontalSpacing(6);
    grade->setVerticalSpacing(2);
    for (int i = 0; i < linhas.size(); ++i) {
        auto *rotulo = new QLabel(linhas[i].rotulo);
        auto *valor = new QLabel(QStringLiteral("-"));
        auto *unidade = new QLabel(linhas[i].unidade);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The object name carries the row index, so row 2's value is "valorLeitura2", and each
        // value can be found by its name.
        valor->setObjectName(QStringLiteral("valorLeitura%1").arg(i));
        // Read as one sentence by assistive technology: "PM lido: 0.0 µA".
        valor->setAccessibleName(nomeLeitura(linhas[i].rotulo, valor->text(), linhas[i].unidade));
        grade->addWidget(rotulo, i, 0);
        // A new reading repaints the value only, at the right of its cell.
        LarguraReservada::reservar(valor);
        cobrirFundo(valor, Qt::white);
        grade->addWidget(valor, i, 1, Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(unidade, i, 2);
        m_rotulos << rotulo;
        m_valores << valor;
        m_unidades << unidade;
    }
    // Only the value column stretches, so the label and unit columns keep their natural widths and
    // all extra width goes to the values.
    grade->setColumnStretch(1, 1);
}

void ContainerLinhasLeitura::definir(int linha, const QString &valor, const QColor &cor)
{
    // The row's label and unit texts are passed along with the new value, in the same order the
    // constructor used for the accessible name.
    definirLeitura(m_valores[linha], valor, m_rotulos[linha]->text(), m_unidades[linha]->text());
    definirCorTexto(m_valores[linha], cor);
}

void ContainerLinhasLeitura::aplicarTamanhos(int fonteValor, int fonteRotulo)
{
    for (QLabel *l : m_valores)
        definirFonte(l, fonteValor, true);
    for (QLabel *l : m_rotulos + m_unidades)
        definirFonte(l, fonteRotulo, true);
}
