#pragma once
// The chain's central history in the status bars: synchronised, "N waiting"
// or the server unreachable (its reason in the tooltip and for screen
// readers). Hidden while no server is set. It only shows: it never takes
// the focus nor opens anything, so a test in progress goes on undisturbed.
#include "reports/central_relatorio.h"

#include <QColor>
#include <QLabel>

class IndicadorCentral : public QLabel {
    Q_OBJECT
public:
    explicit IndicadorCentral(QWidget *parent = nullptr);

    struct Textos {
        QString rotulo; // short, for the bar
        QString dica;   // the tooltip and the description read out
        QColor cor;
    };
    // Empty texts for `desligado`.
    static Textos textos(const historicoRelatorio::SituacaoCentral &s);

    // The size of its text, in points (the bar's small lines' size).
    void definirPontos(int pontos);

signals:
    // What it shows changed (the bar fits its texts again).
    void mudou();

private:
    void mostrar();

    int m_pontos = 11;
};
