/*
 * Turns the readings map's sensortempN entries into the four sensors' state; a key that arrives
 * marks its sensor as heard, and the not-present value switches the sensor off.
 */
#include "screens_nox/regras/leituras_temperatura.h"

#include "link/valor_leitura.h"

QString LeiturasTemperatura::chave(int i)
{
    // Index 0 gives "sensortemp1", so keys are numbered from one.
    return QStringLiteral("sensortemp") + QString::number(i + 1);
}

bool LeiturasTemperatura::aplicarSensor(int i, const MapaValores &l)
{
    const ValorLeitura *v = l.find(chave(i));
    if (!v)
        return false;
    aplicar(v->real(), i);
    return true;
}

void LeiturasTemperatura::aplicar(double valor, int i)
{
    Sensor &s = m_sensores[std::size_t(i)];
    m_ouvidos[std::size_t(i)] = true;
    // A not-present value leaves temperatura unchanged, so the last real reading stays for
    // display.
    s.on = presente(valor);
    if (s.on)
        s.temperatura = valor;
}
