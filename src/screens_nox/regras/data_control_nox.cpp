/*
 * Turns a bench message into the NOx test's state and judges it. aplicar range-checks the NOx
 * reading, flags a probe without an O2 sensor, appends both values to their chart series through
 * the shared series helper, and copies the four status bits; isSensorApproved then reads the last
 * values and bits together.
 */
#include "screens_nox/regras/data_control_nox.h"

#include "comum/serie.h"
#include "link/valor_leitura.h"

#include <cmath>

void DataControlNOx::aplicar(const MapaValores &l)
{
    if (const ValorLeitura *v = l.find(QStringLiteral("nox"))) {
        qint64 nox = v->inteiro();
        // For example, -1 or 7000 both become 0 before they are stored and charted.
        if (nox < noxMinimo || nox > noxMaximo)
            nox = 0;
        addNOxReading(int(nox));
    }
    if (const ValorLeitura *v = l.find(QStringLiteral("o2Depois"))) {
        const double o2 = v->real();
        // This is an exact comparison, so only the marker itself counts as "no sensor". The flag
        // is recomputed on each O2 reading, so a later real value clears it.
        semSensorO2 = o2 == o2SemSensor;
        addO2Reading(o2);
    }
    // A bit changes only when its key is present, so a bit missing from a message keeps its
    // earlier value.
    const auto bit = [&l](const char *chave, bool &destino) {
        if (const ValorLeitura *v = l.find(QString::fromLatin1(chave)))
            destino = v->inteiro() == 1;
    };
    bit("o2Status", o2StatusOk);
    bit("noxStatus", noxStatusOk);
    bit("aquecedor", aquecedorOk);
    bit("tensao", tensaoOk);
}

void DataControlNOx::addNOxReading(int valor)
{
    lastNOx = valor;
    ombrelux::serie::adicionar(noxSeries, valor);
}

void DataControlNOx::addO2Reading(double valor)
{
    lastO2 = valor;
    ombrelux::serie::adicionar(o2Series, valor);
}

int DataControlNOx::getNOxValue()
{
    // addNOxReading does no range check, so this clamps lastNOx in place for any value stored that
    // way.
    if (lastNOx < noxMinimo || lastNOx > noxMaximo)
        lastNOx = 0.0;
    return int(std::trunc(lastNOx));
}

bool DataControlNOx::o2DentroDaFaixa(double o2)
{
    return o2 >= o2Minimo && o2 <= o2Maximo;
}

bool DataControlNOx::isSensorApproved() const
{
    // For example, NOx 39 with O2 20.9 is approved if all four bits are good. An O2 of 6553.5
    // passes only through semSensorO2.
    return lastNOx < noxLimite && (o2DentroDaFaixa(lastO2) || semSensorO2) && noxStatusOk && o2StatusOk
        && tensaoOk && aquecedorOk;
}

QList<QList<double>> DataControlNOx::chartData(bool showNOx, bool showO2) const
{
    return {showNOx ? noxSeries : QList<double>{}, showO2 ? o2Series : QList<double>{}};
}

void DataControlNOx::limparNOx()
{
    ombrelux::serie::limpar(noxSeries);
}

void DataControlNOx::limparO2()
{
    ombrelux::serie::limpar(o2Series);
}
