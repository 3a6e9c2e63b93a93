#pragma once
// What the catalytic efficiency screen reads from its receiver and the texts
// it draws from it: which readings are present, the injectors' states, the
// condition still to be met, and the thirteen values of the catalyst diagram.
// The screen only shows these.
#include <QString>
#include <QStringList>

class DataControlNOxEficienciaC;
class MapaValores;

// The catalyst diagram's values, in the order the diagram takes them.
struct EntradasDiagrama {
    double noxAntes = 0.0;
    double noxDepois = 0.0;
    double tempAntes = 0.0;  // exhaust temperature 1
    double tempDepois = 0.0; // exhaust temperature 2
    // Without a reading the diagram shows no value (not a 0.0, nor the
    // equipment's all-ones marker).
    bool tempAntesPresente = false;
    bool tempDepoisPresente = false;
    bool noxAntesPresente = true;
    bool noxDepoisPresente = true;
    int carga = 0;
    double eficiencia = 0.0;
    bool eficienciaOk = false;
    bool cargaOk = false;
    bool cargaPresente = false;
    bool injetor1Presente = false;
    bool injetor1Ligado = false;
    bool injetor2Presente = false;
    bool injetor2Ligado = false;
};

class LeiturasEficiencia {
public:
    // Injector bytes: sprays, does not spray; anything else: no injector.
    static constexpr int injetorLigado = 0xAA;
    static constexpr int injetorDesligado = 0xBB;
    // Temperatures arrive in tenths: all ones is 6553.5.
    static constexpr double temperaturaAusente = 6553.5;

    bool cargaPresente = false;
    bool tempMotorPresente = false;
    bool tempEscape1Presente = false;
    bool tempEscape2Presente = false;
    bool injetor1Presente = false;
    bool injetor1Ligado = false;
    bool injetor2Presente = false;
    bool injetor2Ligado = false;

    static bool cargaValida(qint64 carga);
    // A NOx concentration the equipment has (all ones: it has none).
    static bool noxValido(qint64 nox);
    static bool temperaturaValida(double temperatura);
    // An injector's byte: 170 present and on, 187 present and off; any
    // other value removes it and leaves its on state as it was.
    static void aplicarInjetor(qint64 valor, bool &presente, bool &ligado);

    // Takes the efficiency message's keys that are present into the data
    // controller and the flags; returns how many were found.
    int aplicar(const MapaValores &leituras, DataControlNOxEficienciaC &dados);
    // The data controller judges with the screen's presence flags.
    void copiarPresencas(DataControlNOxEficienciaC &dados) const;
    // After a report: presences cleared; the injectors' on states stay.
    void limparPresencas();

    // The key of the first condition not met, or of the efficiency's state;
    // conditions met by the efficiency but one without a reading:
    // "statussemleitura" (never "statustodos" while a condition is unknown).
    QString chaveStatus(const DataControlNOxEficienciaC &dados) const;
    // The status as shown: the key's text, followed, for a condition without
    // a reading, by the names of those without one.
    QString textoStatus(const DataControlNOxEficienciaC &dados) const;
    // The names of the test conditions without a reading, in the status'
    // order: load, engine, exhaust 1, exhaust 2.
    QStringList condicoesSemLeitura() const;
    EntradasDiagrama entradasDiagrama(const DataControlNOxEficienciaC &dados) const;
};
