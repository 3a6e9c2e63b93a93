/*
 * Keeps the catalyst test's readings and derives the efficiency from them. Each NOx reading
 * updates its value and series and recomputes m_eficiencia at once, while a load reading updates
 * only its own value and series. isSensorApproved checks each present condition and then the
 * efficiency range. The presence flags are set from outside, so the verdict is only as current as
 * the last copy of them.
 */
#include "screens_nox/regras/data_control_nox_eficiencia.h"

#include "comum/serie.h"

#include <cmath>

void DataControlNOxEficienciaC::addNOxAntesReading(int valor)
{
    noxAntes = valor;
    ombrelux::serie::adicionar(noxAntesSeries, valor);
    _calcular();
}

void DataControlNOxEficienciaC::addNOxDepoisReading(int valor)
{
    noxDepois = valor;
    ombrelux::serie::adicionar(noxDepoisSeries, valor);
    _calcular();
}

void DataControlNOxEficienciaC::addCargaReading(int valor)
{
    // Load does not enter the efficiency, so there is no recompute here.
    carga = valor;
    ombrelux::serie::adicionar(cargaSeries, valor);
}

double DataControlNOxEficienciaC::calcularEficiencia(int antes, int depois)
{
    // A probe that has no reading sends all ones: that is no concentration,
    // and judging a catalyst on it would approve one nobody measured.
    if (antes == naoDisponivel16 || depois == naoDisponivel16)
        return 0.0;
    // For example, before 200 and after 60 give (200 - 60) / 200 x 100 = 70 %. A before of 0
    // divides by zero, and the isfinite check below turns the result into 0.
    const double e = (double(antes) - double(depois)) / double(antes) * 100.0;
    // An after value above the before value gives a negative result: 100 and 150 give -50, which
    // is returned as 0.
    if (!std::isfinite(e) || e < 0.0)
        return 0.0;
    return e;
}

bool DataControlNOxEficienciaC::eficienciaNaFaixa(double e)
{
    return e >= eficienciaMinima && e <= eficienciaMaxima;
}

void DataControlNOxEficienciaC::_calcular()
{
    m_eficiencia = calcularEficiencia(noxAntes, noxDepois);
}

bool DataControlNOxEficienciaC::isSensorApproved() const
{
    // A condition without a reading is skipped, not failed, so with no presence flags set the
    // efficiency alone decides.
    if (cargaPresente && carga < cargaMinima)
        return false;
    if (tempEscape1Presente && tempEscape1 < tempEscapeMinima)
        return false;
    if (tempEscape2Presente && tempEscape2 < tempEscapeMinima)
        return false;
    if (tempMotorPresente && tempMotor < tempMotorMinima)
        return false;
    return eficienciaNaFaixa(m_eficiencia);
}

QList<QList<double>> DataControlNOxEficienciaC::chartData(bool showNOxDepois, bool showNOxAntes,
                                                          bool showCarga) const
{
    // The series are ordered after, load, before, which is not the parameters' order. Each series'
    // position decides which chart slot it takes.
    return {showNOxDepois ? noxDepoisSeries : QList<double>{}, showCarga ? cargaSeries : QList<double>{},
            showNOxAntes ? noxAntesSeries : QList<double>{}};
}

void DataControlNOxEficienciaC::clearNOxDepoisGraphData()
{
    ombrelux::serie::limpar(noxDepoisSeries);
}

void DataControlNOxEficienciaC::clearNoxAntesChartData()
{
    ombrelux::serie::limpar(noxAntesSeries);
}

void DataControlNOxEficienciaC::clearCargaChartData()
{
    ombrelux::serie::limpar(cargaSeries);
}

void DataControlNOxEficienciaC::zerarValores()
{
    // With both NOx values at 0, the recompute divides 0 by 0. That gives NaN, which
    // calcularEficiencia returns as 0.
    noxDepois = 0;
    noxAntes = 0;
    carga = 0;
    // The efficiency always belongs to the NOx values shown beside it.
    _calcular();
}
