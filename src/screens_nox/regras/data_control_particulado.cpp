/*
 * Feeds a particulate message into the sensor's state and formats the panel's texts. aplicar sets
 * the not-available marks first and then stores the values: PM and temperature also go to their
 * series through the shared series helper, and PWM has no series. The text methods consult the
 * marks to show "-". Approval reads only the last PM and the fault bit.
 */
#include "screens_nox/regras/data_control_particulado.h"

#include "comum/serie.h"
#include "comum/texto_decimal.h"
#include "link/valor_leitura.h"

#include <cmath>

namespace {
// One shared "-" is used by all three panel texts.
const QString traco = QStringLiteral("-");
}

void DataControlparticulado::aplicar(const MapaValores &l)
{
    // A mark changes only when its key is present in the message.
    const auto marca = [&l](const char *chave, bool &destino) {
        if (const ValorLeitura *v = l.find(QString::fromLatin1(chave)))
            destino = v->booleano();
    };
    marca("anulappmparticulado", ppmInvalid);
    marca("anulapwmparticulado", pwmInvalid);
    marca("anulatempparticulado", tempInvalid);
    marca("anulafasesparticulado", phasesInvalid);
    if (const ValorLeitura *v = l.find(QStringLiteral("ppmParticulado")))
        addpartReading(v->real());
    if (const ValorLeitura *v = l.find(QStringLiteral("pwmParticulado")))
        pwm = int(v->inteiro());
    if (const ValorLeitura *v = l.find(QStringLiteral("tempParticulado")))
        addTempReading(v->real());
    // Both bits become true only for a reading of exactly 1; any other value present sets them
    // false.
    if (const ValorLeitura *v = l.find(QStringLiteral("regenerando")))
        regenerating = v->inteiro() == 1;
    if (const ValorLeitura *v = l.find(QStringLiteral("falhasParticulado")))
        faults = v->inteiro() == 1;
}

void DataControlparticulado::addpartReading(double valor)
{
    lastPM = valor;
    ombrelux::serie::adicionar(pmSeries, valor);
}

void DataControlparticulado::addTempReading(double valor)
{
    lastTemp = valor;
    ombrelux::serie::adicionar(tempSeries, valor);
}

QList<QList<double>> DataControlparticulado::chartData(bool showPM, bool showTemp) const
{
    return {showPM ? pmSeries : QList<double>{}, showTemp ? tempSeries : QList<double>{}};
}

void DataControlparticulado::limpar()
{
    ombrelux::serie::limpar(pmSeries);
    ombrelux::serie::limpar(tempSeries);
}

bool DataControlparticulado::isSensorApproved() const
{
    // This is an exact comparison with 0.0: any nonzero PM fails, including the stored
    // not-available value.
    return lastPM == 0.0 && aprovacaofalha();
}

QString DataControlparticulado::textoPM() const
{
    return ppmInvalid ? traco : ombrelux::textoDecimal(lastPM);
}

QString DataControlparticulado::textoPWM() const
{
    return pwmInvalid ? traco : QString::number(pwm);
}

QString DataControlparticulado::textoTemp() const
{
    // llround rounds halves away from zero, so 84.5 shows "85" and -0.5 shows "-1".
    return tempInvalid ? traco : QString::number(qint64(std::llround(lastTemp)));
}
