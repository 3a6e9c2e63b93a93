#pragma once
// The temperature sensor test's readings: four exhaust sensors, each on (a
// temperature) or off (the equipment sends the not-present value for it).
#include <QString>
#include <array>
#include <cmath>

class MapaValores;

class LeiturasTemperatura {
public:
    static constexpr int sensores = 4;
    // 0xFFFF on the wire, divided by 100 by the decoder: no sensor there.
    static constexpr double ausente = 65535 / 100.0;

    struct Sensor {
        bool on = true;
        // Degrees C; NaN until the first reading, so nothing shows a 0.0
        // that was never read.
        double temperatura = std::nan("");
        bool lido() const { return !std::isnan(temperatura); }
    };

    // Sensor i (0..3) from its key ("sensortemp1".."sensortemp4") when
    // present; true when the key was there. A missing sensor keeps its last
    // temperature and only turns off.
    bool aplicarSensor(int i, const MapaValores &leituras);
    void aplicar(double valor, int i);

    static QString chave(int i);
    static bool presente(double valor) { return valor != ausente; }

    const Sensor &sensor(int i) const { return m_sensores[std::size_t(i)]; }
    // A sensor's key has come at least once (a temperature or not present).
    bool ouvido(int i) const { return m_ouvidos[std::size_t(i)]; }
    bool algumOuvido() const { return m_ouvidos[0] || m_ouvidos[1] || m_ouvidos[2] || m_ouvidos[3]; }

private:
    std::array<Sensor, sensores> m_sensores{};
    std::array<bool, sensores> m_ouvidos{};
};
