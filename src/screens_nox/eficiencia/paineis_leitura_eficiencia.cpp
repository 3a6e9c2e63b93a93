/*
 * Builds white rounded panels of lines, each a label, a right-aligned value and a unit, placed in
 * a three-column grid. The constructor makes one line per unit it is given and places them;
 * definirEmpilhado takes the widgets out of the grid and places them again as two rows per line.
 * definirLinha updates one line's texts and colours, and aplicarTamanhos its fonts. The three
 * subclasses only choose the object name and the units.
 */
#include "screens_nox/eficiencia/paineis_leitura_eficiencia.h"

#include "ui/atualizacao_barata.h"

#include <QGridLayout>
#include <QLabel>

PainelLinhasEficiencia::PainelLinhasEficiencia(const QString &nome, const QStringList &unidades, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(nome);
    // The selector names this frame's object name, so the white background and rounded border
    // reach the frame and not the labels inside it.
    setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 10px; }").arg(nome));
    m_grade = new QGridLayout(this);
    m_grade->setContentsMargins(8, 6, 8, 6);
    m_grade->setHorizontalSpacing(4);
    m_grade->setVerticalSpacing(2);
    for (int i = 0; i < unidades.size(); ++i) {
        Linha l{new QLabel, new QLabel, new QLabel(unidades[i])};
        l.rotulo->setWordWrap(false);
        l.valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A new reading repaints the value only (placed at the right of its cell).
        LarguraReservada::reservar(l.valor);
        cobrirFundo(l.valor, Qt::white);
        // An empty unit hides its label; the efficiency and load lines carry their units inside
        // the value text.
        if (unidades[i].isEmpty())
            l.unidade->hide();
        m_linhas << l;
    }
    // Column 1, the values, takes all spare width, so values stay at the right while labels and
    // units keep their own widths.
    m_grade->setColumnStretch(1, 1);
    _posicionar();
}

void PainelLinhasEficiencia::definirEmpilhado(bool empilhado)
{
    if (empilhado == m_empilhado)
        return;
    m_empilhado = empilhado;
    // The widgets leave the grid but stay children of the frame; _posicionar then adds them again
    // at their new cells.
    for (const Linha &l : m_linhas)
        for (QWidget *w : {static_cast<QWidget *>(l.rotulo), static_cast<QWidget *>(l.valor),
                           static_cast<QWidget *>(l.unidade)})
            m_grade->removeWidget(w);
    _posicionar();
}

void PainelLinhasEficiencia::_posicionar()
{
    for (int i = 0; i < m_linhas.size(); ++i) {
        const Linha &l = m_linhas[i];
        if (m_empilhado) {
            m_grade->addWidget(l.rotulo, 2 * i, 0, 1, 3);
            m_grade->addWidget(l.valor, 2 * i + 1, 1, Qt::AlignRight | Qt::AlignVCenter);
            m_grade->addWidget(l.unidade, 2 * i + 1, 2);
        } else {
            m_grade->addWidget(l.rotulo, i, 0);
            m_grade->addWidget(l.valor, i, 1, Qt::AlignRight | Qt::AlignVCenter);
            m_grade->addWidget(l.unidade, i, 2);
        }
    }
}

void PainelLinhasEficiencia::definirLinha(int i, const QString &rotulo, const QString &valor, const QColor &cor)
{
    // i must be a line index from 0 to linhas() - 1.
    const Linha &l = m_linhas.at(i);
    const bool rotuloNovo = definirTexto(l.rotulo, rotulo);
    // The label is set first so its result is kept; the accessible name is rebuilt when either
    // definirTexto call returns true.
    if (definirTexto(l.valor, valor) || rotuloNovo)
        l.valor->setAccessibleName(nomeLeitura(rotulo, valor, l.unidade->text()));
    definirCorTexto(l.valor, cor);
    // Temperatures colour their unit with the value; ppm stays black.
    if (l.unidade->text() != QLatin1String("ppm"))
        definirCorTexto(l.unidade, cor);
}

void PainelLinhasEficiencia::aplicarTamanhos(int fonteValor, int fonteRotulo)
{
    for (const Linha &l : m_linhas) {
        definirFonte(l.rotulo, fonteRotulo, true);
        definirFonte(l.valor, fonteValor, true);
        // The unit takes the label's size, not the value's.
        definirFonte(l.unidade, fonteRotulo, true);
    }
}

ContainerDeLeituraNOx::ContainerDeLeituraNOx(QWidget *parent)
    : PainelLinhasEficiencia(QStringLiteral("containerDeLeituraNOx"), {QStringLiteral("ppm"), QStringLiteral("ppm")},
                             parent)
{
}

ContainerEficienciaEcarga::ContainerEficienciaEcarga(QWidget *parent)
    : PainelLinhasEficiencia(QStringLiteral("containerEficienciaEcarga"), {QString(), QString()}, parent)
{
}

ContainerDeTemps::ContainerDeTemps(QWidget *parent)
    : PainelLinhasEficiencia(QStringLiteral("containerDeTemps"),
                             {QStringLiteral("°C "), QStringLiteral("°C "), QStringLiteral("°C ")}, parent)
{
}
