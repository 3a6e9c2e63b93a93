#pragma once
// What the report form's files share: its limits, colours and the look of its
// text buttons. Internal to the form.
#include "comum/tema.h"

#include <QColor>
#include <QPushButton>
#include <QString>
#include <QStringList>

namespace form_relatorio_estilo {
inline constexpr int kMaxObservacoes = 200;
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

inline QPushButton *botaoTexto(const QString &texto, const QString &cor, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setAutoDefault(false);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{color:%1;font-weight:bold;border:none;padding:6px 14px;}").arg(cor));
    return b;
}
} // namespace form_relatorio_estilo
