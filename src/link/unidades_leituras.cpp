/*
 * Maps a reading key to its column title in the log by looking it up in a fixed table of units,
 * built once on first use.
 */
#include "link/unidades_leituras.h"

#include <QHash>

namespace {
const QHash<QString, QString> &unidades()
{
    // A function-local static is built on the first call and shared by every later lookup; C++
    // makes that first initialisation thread-safe.
    static const QHash<QString, QString> u{
        {QStringLiteral("nox"), QStringLiteral("ppm")},
        {QStringLiteral("o2Depois"), QStringLiteral("%")},
        {QStringLiteral("noxAntes"), QStringLiteral("ppm")},
        {QStringLiteral("noxDepois"), QStringLiteral("ppm")},
        {QStringLiteral("carga"), QStringLiteral("%")},
        {QStringLiteral("tempEsc1"), QStringLiteral("°C")},
        {QStringLiteral("tempEsc2"), QStringLiteral("°C")},
        {QStringLiteral("tempMotor"), QStringLiteral("°C")},
        {QStringLiteral("ppmParticulado"), QStringLiteral("µA")},
        {QStringLiteral("pwmParticulado"), QStringLiteral("%")},
        {QStringLiteral("tempParticulado"), QStringLiteral("°C")},
        {QStringLiteral("nh3Amonia"), QStringLiteral("ppm")},
        {QStringLiteral("no2Amonia"), QStringLiteral("ppm")},
        {QStringLiteral("pressaoDigJumpy"), QStringLiteral("bar")},
        {QStringLiteral("pressaoRealJumpy"), QStringLiteral("bar")},
        {QStringLiteral("tempAquecJumpy"), QStringLiteral("°C")},
        {QStringLiteral("tempArlaJumpy"), QStringLiteral("°C")},
        {QStringLiteral("sensortemp1"), QStringLiteral("°C")},
        {QStringLiteral("sensortemp2"), QStringLiteral("°C")},
        {QStringLiteral("sensortemp3"), QStringLiteral("°C")},
        {QStringLiteral("sensortemp4"), QStringLiteral("°C")},
    };
    return u;
}
} // namespace

QString tituloColunaLeitura(const QString &chave)
{
    // An absent key yields an empty string; the lookup is exact and case-sensitive, so NOX gets no
    // unit.
    const QString u = unidades().value(chave);
    // nox gives nox (ppm); statusequip, which is not in the table, stays as it is.
    return u.isEmpty() ? chave : chave + QStringLiteral(" (") + u + QLatin1Char(')');
}
