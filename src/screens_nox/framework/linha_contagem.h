#pragma once
// The countdown row of a test screen, under its chart: the clock and the time
// left (when the screen shows them there), the reading's progress text
// ("emleitura", "leiturafinalizada"), the animated progress bar of the elapsed
// seconds, and the switches that show or hide the chart's series.
#include <QColor>
#include <QList>
#include <QWidget>

class BarraProgressoAnimada;
class ChaveAlternancia;
class QHBoxLayout;
class QLabel;

class LinhaContagem : public QWidget {
    Q_OBJECT
public:
    // duracao: the countdown's length in seconds (the bar's total);
    // animacaoMs: how long the bar takes to reach each new count.
    explicit LinhaContagem(int duracao, int animacaoMs = 1000, QWidget *parent = nullptr);

    // A series switch at the row's end, on at start, grey when off.
    ChaveAlternancia *adicionarChave(const QString &rotulo, const QColor &corLigada);

    // tempo empty: no clock. decorrido: seconds elapsed, where the bar heads.
    void definir(const QString &texto, const QString &tempo, int decorrido);
    void aplicarTamanhos(int fonte);

    QLabel *texto() const { return m_texto; }
    QLabel *tempo() const { return m_tempo; }
    QLabel *iconeTempo() const { return m_icone; }
    BarraProgressoAnimada *barra() const { return m_barra; }
    const QList<ChaveAlternancia *> &chaves() const { return m_chaves; }

private:
    QHBoxLayout *m_linha;
    QLabel *m_icone;
    QLabel *m_tempo;
    QLabel *m_texto;
    BarraProgressoAnimada *m_barra;
    QList<ChaveAlternancia *> m_chaves;
    int m_fonte = 0;
};
