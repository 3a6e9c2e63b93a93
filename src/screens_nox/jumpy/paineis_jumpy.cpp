/*
 * Builds a value card from a list of title keys, one title/value label pair per key, with a
 * theme-coloured bar before every pair except the first. The labels are kept in two parallel lists
 * indexed by row, which definir and aplicarTamanhos address.
 */
#include "screens_nox/jumpy/paineis_jumpy.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "ui/atualizacao_barata.h"

#include <QLabel>
#include <QVBoxLayout>

PainelValoresJumpy::PainelValoresJumpy(const QString &nome, const QStringList &chavesTitulo, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(nome);
    // The object-name selector styles only this card, not its labels.
    setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border-radius: 10px; }").arg(nome));
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(10, 6, 10, 6);
    coluna->setSpacing(2);
    for (qsizetype i = 0; i < chavesTitulo.size(); ++i) {
        if (i > 0) {
            // Two keys give title, value, bar, title, value; a single key gives no bar.
            auto *barra = new QFrame;
            barra->setFixedHeight(2);
            barra->setStyleSheet(QStringLiteral("background: %1;")
                                     .arg(QColor::fromRgba(globlalParametros::corGeral()).name()));
            coluna->addWidget(barra);
        }
        auto *t = new QLabel(tr_(chavesTitulo[i]));
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        auto *v = new QLabel;
        // For example, name "ContainerDeTemp" at row 1 gives "ContainerDeTempValor1".
        v->setObjectName(nome + QStringLiteral("Valor%1").arg(i));
        v->setAlignment(Qt::AlignCenter);
        // A new reading repaints the value only, centred under its title.
        LarguraReservada::reservar(v);
        cobrirFundo(v, Qt::white);
        coluna->addWidget(t);
        coluna->addWidget(v, 0, Qt::AlignHCenter);
        m_titulos << t;
        m_valores << v;
    }
}

void PainelValoresJumpy::definir(int linha, const QString &valor)
{
    // The value carries its unit ("3 bar"); read with its title.
    definirLeitura(m_valores[linha], valor, m_titulos[linha]->text());
}

void PainelValoresJumpy::aplicarTamanhos(int fonteTitulo, int fonteValor)
{
    for (QLabel *t : m_titulos)
        definirFonte(t, fonteTitulo);
    for (QLabel *v : m_valores)
        definirFonte(v, fonteValor, true);
}
