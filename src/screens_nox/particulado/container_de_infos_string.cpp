/*
 * Draws a white, rounded panel of three centred, word-wrapped lines (phase, regeneration, faults),
 * with thin theme-coloured bars between them. The constructor builds the labels once. definir then
 * rewrites all three lines' text and colour on every call. aplicarTamanhos sets the same font size
 * on all three.
 */
#include "screens_nox/particulado/container_de_infos_string.h"

#include "comum/tema.h"
#include "ui/atualizacao_barata.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// The phase is written in blue.
constexpr quint32 azulFase = 0xFF1100FF;
} // namespace

ContainerDeInfosString::ContainerDeInfosString(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("containerDeInfosString"));
    // The stylesheet selects by object name, so the white background and rounded corners stay on
    // this frame and are not inherited by its labels. The #barraInfos rule colours the bars
    // created below.
    setStyleSheet(QStringLiteral("#containerDeInfosString { background: white; border-radius: 10px; }"
                                 "#barraInfos { background: %1; }")
                      .arg(QColor::fromRgba(globlalParametros::corGeral()).name()));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(10, 6, 10, 6);
    col->setSpacing(4);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            auto *barra = new QFrame;
            barra->setObjectName(QStringLiteral("barraInfos"));
            barra->setFixedHeight(2);
            col->addWidget(barra);
        }
        m_linhas[i] = new QLabel(QStringLiteral("-"));
        m_linhas[i]->setAlignment(Qt::AlignCenter);
        m_linhas[i]->setWordWrap(true);
        col->addWidget(m_linhas[i]);
    }
    m_linhas[0]->setObjectName(QStringLiteral("textoFase"));
    m_linhas[1]->setObjectName(QStringLiteral("textoRegeneracao"));
    m_linhas[2]->setObjectName(QStringLiteral("textoFalhas"));
}

void ContainerDeInfosString::definir(const QString &fase, const QString &regeneracao, const QColor &corRegeneracao,
                                     const QString &falhas, const QColor &corFalhas, bool invalido)
{
    const QString traco = QStringLiteral("-");
    const QString textos[3] = {fase, regeneracao, falhas};
    // Only the phase colour is fixed here; the regeneration and fault colours come from the
    // caller.
    const QColor cores[3] = {QColor::fromRgba(azulFase), corRegeneracao, corFalhas};
    for (int i = 0; i < 3; ++i) {
        // With invalido set, all three texts become "-", but each line still takes its own colour.
        definirTexto(m_linhas[i], invalido ? traco : textos[i]);
        definirCorTexto(m_linhas[i], cores[i]);
    }
}

void ContainerDeInfosString::aplicarTamanhos(int fonte)
{
    for (QLabel *l : m_linhas)
        definirFonte(l, fonte, true);
}
