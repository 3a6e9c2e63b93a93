#pragma once
// What the report form's files share: its limits, colours and the look of its
// text buttons. Internal to the form.
#include "comum/tema.h"
#include "ui/foco_teclado.h"

#include <QColor>
#include <QPushButton>
#include <QString>
#include <QStringList>

namespace form_relatorio_estilo {
inline constexpr int kMaxObservacoes = 200;
// The side of a photograph's thumbnail in the photo list.
inline constexpr int kLadoMiniatura = 72;
inline const char *kCorBorda = "#104D12";
inline const char *kCorFechar = "#D01807";
inline const char *kCorCinza = "#9C9999";

inline QString corGeral()
{
    return QColor::fromRgba(globlalParametros::corGeral()).name();
}

inline const QStringList kChavesAvarias = {"semavarias",     "danosfisicos",     "terminaisamassados", "sinaisviolacao",
                                    "fiacaorompida",  "conectorquebrado", "outros"};

// Field labels follow the window width: 13 up to 450, 18 above 605, 14 between.
inline int tamanhoRotulo(int larguraJanela)
{
    if (larguraJanela <= 450)
        return 13;
    if (larguraJanela > 605)
        return 18;
    return 14;
}

// A text button that Tab reaches, Enter or Space presses, and that shows a
// mark in its text's colour while it has the keyboard focus.
inline QPushButton *botaoTexto(const QString &texto, const QString &cor, QWidget *pai)
{
    auto *b = new BotaoTeclado<QPushButton>(pai);
    b->setText(texto);
    b->definirMarca(QColor(cor));
    b->setAutoDefault(false);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{color:%1;font-weight:bold;border:none;padding:6px 14px;}").arg(cor));
    return b;
}
} // namespace form_relatorio_estilo
