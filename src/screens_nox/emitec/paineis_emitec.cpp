/*
 * Builds the Emitec screen's two white, rounded panels and keeps their value labels current. Each
 * constructor lays a centred title over "label: value" rows. `definir` writes each reading through
 * `definirOnOff` or `definirLeitura`, and `aplicarTamanhos` applies the sizes the screen picks for
 * its window height. The dosage panel's four rows sit in a grid inside a `ScrollableWithFade`; the
 * air-valve panel's single row sits in a plain horizontal layout.
 */
#include "screens_nox/emitec/paineis_emitec.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "ui/atualizacao_barata.h"
#include "ui/scrollable_with_fade.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

void estiloPainel(QFrame *f, const QString &nome)
{
    // QLabel derives from QFrame, so the selector names this one object; a bare QFrame rule would
    // also paint every label inside the panel.
    f->setObjectName(nome);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border-radius: 10px; }").arg(nome));
}

QLabel *novoTitulo(const QString &chave)
{
    auto *t = new QLabel(tr_(chave));
    t->setAlignment(Qt::AlignCenter);
    t->setWordWrap(true);
    // 18 is only a starting size; `aplicarTamanhos` replaces it once the screen knows its height.
    definirFonte(t, 18, true);
    return t;
}

} // namespace

void definirOnOff(QLabel *valor, bool ligado, const QLabel *rotulo)
{
    const QString texto = ligado ? QStringLiteral("ON") : QStringLiteral("OFF");
    // The accessible name is rebuilt only when `definirTexto` returns true and a row label was
    // given; the colour below is set on every call.
    if (definirTexto(valor, texto) && rotulo)
        valor->setAccessibleName(nomeLeitura(rotulo->text(), texto));
    definirCorTexto(valor, QColor::fromRgba(ligado ? cores::bom : cores::ruim));
}

ContainerTesteDosagem::ContainerTesteDosagem(QWidget *parent) : QFrame(parent)
{
    estiloPainel(this, QStringLiteral("ContainerTesteDosagem"));
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(10, 10, 10, 10);
    m_titulo = novoTitulo(QStringLiteral("testedosagem"));
    coluna->addWidget(m_titulo);

    auto *linhas = new QWidget;
    auto *grade = new QGridLayout(linhas);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setVerticalSpacing(14);
    grade->setHorizontalSpacing(12);
    // The order of these keys fixes the row indices that `definir` and `linha()` use: 0 dosage, 1
    // status, 2 injecting, 3 pressure.
    const char *chaves[4] = {"dosagem", "statusdosagem", "injetando", "pressao"};
    for (int i = 0; i < 4; ++i) {
        m_linhas[i].rotulo = new QLabel(tr_(QLatin1String(chaves[i])) + QLatin1Char(':'));
        // Every row, the status row included, reads "OFF" until the first `definir` call.
        m_linhas[i].valor = new QLabel(QStringLiteral("OFF"));
        m_linhas[i].valor->setObjectName(QStringLiteral("valorDosagem%1").arg(i));
        m_linhas[i].valor->setWordWrap(true);
        // A screen reader gets a name for each value before any reading arrives.
        m_linhas[i].valor->setAccessibleName(nomeLeitura(m_linhas[i].rotulo->text(), m_linhas[i].valor->text()));
        grade->addWidget(m_linhas[i].rotulo, i, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grade->addWidget(m_linhas[i].valor, i, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Only the value column stretches, so labels keep their natural width and values take the
    // rest.
    grade->setColumnStretch(1, 1);
    // Stretch 1 lets the scroll view take all the height below the title.
    coluna->addWidget(new ScrollableWithFade(linhas), 1);
}

void ContainerTesteDosagem::definir(bool dosage, const QString &status, const QColor &corStatus, bool injecting,
                                    bool pressure)
{
    definirOnOff(m_linhas[0].valor, dosage, m_linhas[0].rotulo);
    // The status row is free text coloured by the caller, not ON/OFF like the other three rows.
    definirLeitura(m_linhas[1].valor, status, m_linhas[1].rotulo->text());
    definirCorTexto(m_linhas[1].valor, corStatus);
    definirOnOff(m_linhas[2].valor, injecting, m_linhas[2].rotulo);
    definirOnOff(m_linhas[3].valor, pressure, m_linhas[3].rotulo);
}

void ContainerTesteDosagem::aplicarTamanhos(int fonteTitulo, int fonte)
{
    definirFonte(m_titulo, fonteTitulo, true);
    // Label and value share one size so each row stays level.
    for (const LinhaRotulada &l : m_linhas) {
        definirFonte(l.rotulo, fonte, true);
        definirFonte(l.valor, fonte, true);
    }
}

ContainerTesteValvulaDeAr::ContainerTesteValvulaDeAr(QWidget *parent) : QFrame(parent)
{
    estiloPainel(this, QStringLiteral("ContainerTesteValvulaDeAr"));
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(10, 10, 10, 10);
    m_titulo = novoTitulo(QStringLiteral("testevalvulaar"));
    coluna->addWidget(m_titulo);
    auto *linha = new QHBoxLayout;
    // The two trailing spaces separate label from value, since this row has no grid spacing.
    m_rotulo = new QLabel(tr_(QStringLiteral("valvulaar")) + QStringLiteral(":  "));
    m_valor = new QLabel;
    m_valor->setObjectName(QStringLiteral("valorValvula"));
    linha->addWidget(m_rotulo);
    linha->addWidget(m_valor);
    // This stretch keeps the pair left-aligned, and the one below keeps the line up under the
    // title.
    linha->addStretch(1);
    coluna->addLayout(linha);
    coluna->addStretch(1);
    // No label is passed, so this call sets only text and colour; the accessible name waits for
    // `definir`.
    definirOnOff(m_valor, false);
}

void ContainerTesteValvulaDeAr::definir(bool valve)
{
    definirOnOff(m_valor, valve, m_rotulo);
}

void ContainerTesteValvulaDeAr::aplicarTamanhos(int fonteTitulo, int fonte)
{
    definirFonte(m_titulo, fonteTitulo, true);
    definirFonte(m_rotulo, fonte, true);
    definirFonte(m_valor, fonte, true);
}
