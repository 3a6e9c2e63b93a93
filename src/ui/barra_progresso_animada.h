#pragma once
#include <QColor>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>

// A thin horizontal bar filled to a count out of a total (seconds of a
// countdown), in a gradient, that moves linearly to each new count over a
// fixed time (1 s unless told). It counts in hundredths of a unit so the
// movement is smooth, and steps once per pixel it gains rather than once per
// frame: a second of a 90 s reading is about ten pixels, and a frame-rate
// animation woke the program sixty times a second for them.
class BarraProgressoAnimada : public QProgressBar {
    Q_OBJECT
public:
    static constexpr int passosPorUnidade = 100;
    static constexpr int duracaoPadraoMs = 1000;

    explicit BarraProgressoAnimada(int total, int duracaoAnimacaoMs = duracaoPadraoMs, QWidget *parent = nullptr);

    // The count the bar is heading for (below 0: 0); the same count again
    // changes nothing.
    void definirAlvo(int contagem);
    int alvo() const { return m_alvo / passosPorUnidade; }
    bool animando() const { return m_passo.isActive(); }
    // Gradient from `inicio` (left) to `fim`, over `fundo`.
    void definirCores(const QColor &inicio, const QColor &fim, const QColor &fundo);

private:
    void _avancar();

    int m_duracaoMs;
    QTimer m_passo;
    QElapsedTimer m_relogio;
    int m_inicio = 0;
    int m_alvo = 0;
};
