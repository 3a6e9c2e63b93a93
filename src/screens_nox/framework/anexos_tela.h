#pragma once
// What a test screen hands its report besides the table: the chart as drawn
// and the readings log of the run, sealed.
#include "reports/anexos_relatorio.h"

#include <QStringList>
#include <optional>

class BLineChartDados;
class QWidget;
class RegistroLeituras;

namespace anexos_tela {

// The chart's lines with their colours, in the unit of their own axis (the
// second line of a chart that scales it belongs to the right axis). `nomes`
// names the lines by position; a missing name falls back to the axis title.
GraficoRelatorio graficoDe(const BLineChartDados &dados, const QStringList &nomes);
// The live chart a screen holds, as last drawn; none for a screen without a
// chart or with nothing drawn.
std::optional<GraficoRelatorio> graficoDaTela(const QWidget &tela, const QStringList &nomes);

// Writes what the log still keeps, closes it and returns its file name and
// digest; empty when no file was ever written. The log takes no more rows.
RegistroDoRelatorio selar(RegistroLeituras &registro);

} // namespace anexos_tela
