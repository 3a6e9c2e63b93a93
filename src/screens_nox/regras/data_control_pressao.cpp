/*
 * Turns the Jumpy module's readings into displayable state. aplicar clamps negative readings to 0,
 * sets lido when any module key appears, charts the real pressure and stores the fault word.
 * mapFalhasJumpy builds catalogue lines for the word's set bits on demand and caches them in
 * m_falhas, which is emptied only when the word changes or the chart is cleared. PresencaJumpy
 * keeps one line per part, updating a known part's line in place and appending an unknown one.
 */
#include "screens_nox/regras/data_control_pressao.h"

#include "comum/all_texts.h"
#include "comum/serie.h"
#include "link/valor_leitura.h"

#include <algorithm>

namespace {

// chave is the module key used to tell faults apart; texto is the catalogue key passed to tr_.
struct BitFalha {
    const char *chave;
    const char *texto;
};

// Bit by bit from the least significant. Bits 2 and 5 name one fault, and so
// do 11 and 12; the hose heater's catalogue key ends with a space.
constexpr BitFalha bitsFalha[16] = {
    {"erroTank", "errotank"},
    {"erroCircuitoAberto", "errocircuitoaberto"},
    {"sensorNivelARLABaixo", "sensornivelarlabaixo"},
    {"erroNivelARLA", "erronivelarla"},
    {"nivelAberto", "nivelaberto"},
    {"sensorNivelARLABaixo", "sensornivelarlabaixo"},
    {"sensorTempDesligado", "sensortempdesligado"},
    {"sensorPressaoDesl", "sensorpressaodesligado"},
    {"solenoideAberto", "solenoideaberto"},
    {"temperaturaAberto", "temperaturaaberto"},
    {"aquecimentoTanque", "aquecimentoTanque"},
    {"aquecedorMangueira", "aquecedormangueira "},
    {"aquecedorMangueira", "aquecedormangueira "},
    {"releDesligado", "reledesligado"},
    {"curtoCircuitoTemperatura", "curtocircuitotemperatura"},
    {"sensorDePressaoCircuitoAberto", "sensordepressaocircuitoaberto"},
};

// Linear search by key; the lists it runs over are short.
bool contem(const LinhasTexto &linhas, const QString &chave)
{
    return std::any_of(linhas.begin(), linhas.end(), [&](const auto &l) { return l.first == chave; });
}

// Keeps linhas and presentes index-aligned: either the same index is updated in both, or both get
// one entry appended.
void definir(LinhasTexto &linhas, QList<bool> &presentes, const QString &chave, const QString &texto, bool presente)
{
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].first == chave) {
            linhas[i].second = texto;
            presentes[i] = presente;
            return;
        }
    linhas.append({chave, texto});
    presentes.append(presente);
}

} // namespace

void DataControlpressao::aplicar(const MapaValores &l)
{
    // lido depends only on a key being present, so a message carrying only zeros still sets it.
    for (const char *chave : {"pressaoDigJumpy", "pressaoRealJumpy", "tempAquecJumpy", "tempArlaJumpy",
                              "nivelArlaJumpy", "falhasJumpy"})
        if (l.find(QLatin1String(chave)))
            lido = true;
    // The value is clamped as qint64 before the int cast, so -3 becomes 0.
    if (const ValorLeitura *v = l.find(QStringLiteral("pressaoDigJumpy")))
        digitalPressure = int(std::max<qint64>(0, v->inteiro()));
    if (const ValorLeitura *v = l.find(QStringLiteral("pressaoRealJumpy")))
        addpressaoRealReading(int(std::max<qint64>(0, v->inteiro())));
    // heaterOn is true only for a reading of 0; any other value reads as off.
    if (const ValorLeitura *v = l.find(QStringLiteral("tempAquecJumpy")))
        heaterOn = v->inteiro() == 0;
    if (const ValorLeitura *v = l.find(QStringLiteral("tempArlaJumpy")))
        arlaTemperature = std::max(0.0, v->real());
    if (const ValorLeitura *v = l.find(QStringLiteral("nivelArlaJumpy")))
        arlaLevel = std::max(0.0, v->real());
    if (const ValorLeitura *v = l.find(QStringLiteral("falhasJumpy")))
        setJumpyFalhas(quint16(v->inteiro()));
}

void DataControlpressao::addpressaoRealReading(int valor)
{
    realPressure = valor;
    ombrelux::serie::adicionar(pressaoSeries, double(valor));
}

QList<QList<double>> DataControlpressao::chartData(bool showPressure) const
{
    return {showPressure ? pressaoSeries : QList<double>{}};
}

void DataControlpressao::setJumpyFalhas(quint16 palavra)
{
    // Repeating the same word keeps the cached lines, so chunks that repeat the word never rebuild
    // them.
    if (palavra != faultWord)
        m_falhas.clear();
    faultWord = palavra;
}

const LinhasTexto &DataControlpressao::mapFalhasJumpy()
{
    // For example, word 0x0024 sets bits 2 and 5, which both map to sensorNivelARLABaixo, so one
    // line results. Likewise 0x1800 (bits 11 and 12) gives one line.
    for (int bit = 0; bit < 16; ++bit) {
        if (!(faultWord & (1u << bit)))
            continue;
        const QString chave = QLatin1String(bitsFalha[bit].chave);
        // Deduplication is by module key, so each line is appended once even though this runs
        // again on every call.
        if (!contem(m_falhas, chave))
            m_falhas.append({chave, tr_(QLatin1String(bitsFalha[bit].texto))});
    }
    return m_falhas;
}

LinhasTexto DataControlpressao::linhasFalhas(quint16 palavra)
{
    // A throwaway instance is used, so building the report's lines leaves every live instance's
    // cached lines untouched.
    DataControlpressao d;
    d.setJumpyFalhas(palavra);
    return d.mapFalhasJumpy();
}

void DataControlpressao::clearpressaoGraphData()
{
    ombrelux::serie::limpar(pressaoSeries);
    // faultWord is kept, so the next mapFalhasJumpy rebuilds the lines from the word still stored.
    m_falhas.clear();
}

void PresencaJumpy::aplicar(const MapaValores &l)
{
    const auto estado = [&](const ValorLeitura *v) {
        // Only exactly 1 reads "presente"; any other value reads "naopresente".
        return tr_(v->inteiro() == 1 ? QStringLiteral("presente") : QStringLiteral("naopresente"));
    };
    const QString sep = QStringLiteral(": ");
    if (const ValorLeitura *v = l.find(QStringLiteral("bitsonda")))
        definir(m_linhas, m_presentes, QStringLiteral("sonda"), tr_(QStringLiteral("sonda")) + sep + estado(v),
                v->inteiro() == 1);
    if (const ValorLeitura *v = l.find(QStringLiteral("bitbomba")))
        definir(m_linhas, m_presentes, QStringLiteral("bomba"), tr_(QStringLiteral("bomba")) + sep + estado(v),
                v->inteiro() == 1);
    if (const ValorLeitura *v = l.find(QStringLiteral("bitecu")))
        definir(m_linhas, m_presentes, QStringLiteral("ecu"), QStringLiteral("ECU") + sep + estado(v),
                v->inteiro() == 1);
}
