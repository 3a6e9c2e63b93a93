/*
 * Holds the ammonia sensor's live state. aplicar takes whichever of the four keys a readings map
 * carries and appends the NH3 and NO2 values to their chart series. chartData hands those series
 * to the chart. isSensorApproved judges the last values and the two status fields.
 */
#include "screens_nox/regras/data_control_nh3.h"

#include "comum/serie.h"
#include "link/valor_leitura.h"

void DataControlNH3::aplicar(const MapaValores &l)
{
    // Each key is optional; an absent one leaves the previous value as it was.
    if (const ValorLeitura *v = l.find(QStringLiteral("nh3Amonia")))
        addNH3Reading(v->real());
    if (const ValorLeitura *v = l.find(QStringLiteral("no2Amonia")))
        addNO2Reading(v->real());
    if (const ValorLeitura *v = l.find(QStringLiteral("aquecedorAmonia")))
        heaterStatus = int(v->inteiro());
    if (const ValorLeitura *v = l.find(QStringLiteral("tensaoAmonia")))
        voltageStatus = int(v->inteiro());
}

void DataControlNH3::addNH3Reading(double valor)
{
    lastNH3 = valor;
    ombrelux::serie::adicionar(nh3Series, valor);
}

void DataControlNH3::addNO2Reading(double valor)
{
    lastNO2 = valor;
    ombrelux::serie::adicionar(no2Series, valor);
}

QList<QList<double>> DataControlNH3::chartData(bool showNH3, bool showNO2) const
{
    // A hidden gas gets an empty list in its slot instead of being dropped, so position 0 stays
    // NH3 and position 1 stays NO2.
    return {showNH3 ? nh3Series : QList<double>{}, showNO2 ? no2Series : QList<double>{}};
}

void DataControlNH3::limpar()
{
    ombrelux::serie::limpar(nh3Series);
    // Only the series are cleared; lastNH3, lastNO2 and the status fields keep their values.
    ombrelux::serie::limpar(no2Series);
}

bool DataControlNH3::isSensorApproved() const
{
    // Both gases must read exactly zero, and the heater and voltage checks must pass. Any non-zero
    // reading fails.
    return aquecedorOk() && tensaoOk() && lastNH3 == 0.0 && lastNO2 == 0.0;
}
