/*
 * Animates the bar in hundredths of a unit. definirAlvo records the shown value and the target,
 * then restarts the clock and a repeating timer. Each tick of _avancar sets the value from the
 * elapsed fraction of the duration and stops at the target.
 */
#include "ui/barra_progresso_animada.h"

#include <algorithm>
#include <cmath>

namespace {
QString rgba(const QColor &c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}
} // namespace

BarraProgressoAnimada::BarraProgressoAnimada(int total, int duracaoAnimacaoMs, QWidget *parent)
    : QProgressBar(parent), m_duracaoMs(std::max(1, duracaoAnimacaoMs))
{
    setRange(0, total * passosPorUnidade);
    setValue(0);
    setTextVisible(false);
    setFixedHeight(12);
    definirCores(QColor::fromRgba(0xFF148245), QColor::fromRgba(0xFF0E5C31), QColor(0xE6, 0xE6, 0xE6));
    connect(&m_passo, &QTimer::timeout, this, &BarraProgressoAnimada::_avancar);
}

void BarraProgressoAnimada::definirCores(const QColor &inicio, const QColor &fim, const QColor &fundo)
{
    setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 6px; }"
                                 "QProgressBar::chunk { border-radius: 6px; background: qlineargradient("
                                 "x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3); }")
                      .arg(rgba(fundo), rgba(inicio), rgba(fim)));
}

void BarraProgressoAnimada::definirAlvo(int contagem)
{
    // The count is clamped to 0..total. With a total of 90, a count of 120 aims at 9000.
    const int alvo = std::clamp(contagem, 0, maximum() / passosPorUnidade) * passosPorUnidade;
    if (alvo == m_alvo)
        return;
    m_inicio = value();
    m_alvo = alvo;
    m_relogio.start();
    const double pixels = std::abs(m_alvo - m_inicio) * double(std::max(1, width())) / std::max(1, maximum());
    // The duration is spread over the pixels to travel, kept between 16 ms and the whole duration.
    // One unit on a 900-pixel, 90-unit bar is 10 pixels, so it ticks every 100 ms.
    m_passo.start(std::clamp(int(m_duracaoMs / std::max(1.0, pixels)), 16, m_duracaoMs));
    // The first step runs at once, not one interval later.
    _avancar();
}

void BarraProgressoAnimada::_avancar()
{
    // Linear over the animation's length, from the value shown to the target.
    const double t = std::min(1.0, double(m_relogio.elapsed()) / m_duracaoMs);
    setValue(int(std::lround(m_inicio + (m_alvo - m_inicio) * t)));
    if (t >= 1.0)
        m_passo.stop();
}
