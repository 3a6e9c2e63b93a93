/*
 * Keeps the OBD page's displayed list up to date. Per-parameter tables give the catalogue label,
 * the wire width and conversion used to spot the "not available" value, and the vehicle codes for
 * the selection command. aplicar walks unidadesObd in order, looks each parameter up on the "obd"
 * sub-map by its enum name, and uses indisponivel and textoValor to drop, add or rewrite an entry.
 * Labels are translated once in the constructor, and rotulo falls back to a generic text.
 */
#include "screens_nox/regras/valores_obd.h"

#include "comum/all_texts.h"
#include "comum/texto_decimal.h"
#include "link/valor_leitura.h"

#include <cmath>

namespace {
using O = OBDType;

// Each parameter's label, by its catalogue key.
struct Rotulo {
    OBDType tipo;
    const char *chave;
};

// Looked up only by the constructor; a type missing here shows the "naoidentificado" text from
// rotulo.
const Rotulo rotulos[] = {
    {O::tempar, "tempar"}, {O::tempagua, "tempagua"}, {O::pressturbo, "pressturbo"},
    {O::carga, "cargaobd"}, {O::nivelarla, "nivelarla"}, {O::temparla, "temparlaobd"},
    {O::tempexau1, "tempexau1"}, {O::tempexau2, "tempexau2"}, {O::pressarla, "pressarla"},
    {O::rotbombaarla, "rotbombaarla"}, {O::temparadm, "temparadm"}, {O::bomba, "bombaobd"},
    {O::consarla, "consarla"}, {O::tempcatal, "tempcatal"}, {O::torque, "torque"},
    {O::pedal, "pedal"}, {O::rotacao, "rotacaoobd"}, {O::bateria, "bateria"},
    {O::pressatm, "pressatm"}, {O::tempext, "tempext"}, {O::pressarent, "pressarent"},
    {O::pressarsai, "pressarsai"}, {O::sensornox, "sensornox"},
    {O::temptanqarla, "temptanqarla"}, {O::pressdpfdif, "pressdpfdif"},
    {O::noxantes, "noxantesobd"}, {O::noxdepois, "noxdepoisobd"},
    {O::eficiencia, "eficienciaobd"}, {O::nivelarlaporc, "nivelarlaporc"},
    {O::nivelarlalitros, "nivelarlalitros"}, {O::nivelarlamm, "nivelarlamm"},
    {O::injecao, "injecao"}, {O::fuligem, "fuligem"}, {O::teordecinza, "teordecinza"},
    {O::contrapressao, "contrapressao"},
    // In Portuguese these read as they always did ("TORQUE DEMANDADO
    // MOTORISTA", "Massa do ar de entrada"); the catalogue gives the rest.
    {O::torquedmdmotorista, "torquedemandadomotorista"},
    {O::torquedmdmotor, "torquedemandadomotor"}, {O::poscisaopedal, "posicaopedal"},
    {O::aceleradorremoto, "aceleradorremoto"}, {O::torquemaxatual, "torquemaximoatual"},
    {O::torqueatual, "torqueatual"}, {O::tempcombustivel, "temperaturacombustivel"},
    {O::tempoleo, "temperaturaoleo"}, {O::pressturbokpa, "pressaoturbo"},
    {O::tempadmissao, "temperaturaadmissao"}, {O::tempdescarga, "temperaturadescarga"},
    {O::pressoleo, "pressaooleo"}, {O::pressgnv, "pressaognv"},
    {O::modotorque, "mododetorque"},
    {O::gas_recirc_1_temp, "tempgasesrecirc1"},
    {O::gas_recirc_1_EGR1_mass_flow_rate, "massagasesrecirc1"},
    {O::air_mass_flow_rate, "massaarentrada"}, {O::obd_press_dpf_ent, "pressentradadpf"},
    {O::obd_press_dpf_sai, "presssaidadpf"},
    // Labelled, but without a unit the walk never reaches it.
    {O::fontedecontrole, "fontedecontrole"},
};

// How the equipment sends each parameter: its width in bytes and whether the
// value is stored as an integer or as a real (÷10 when scaled), page by page.
enum class Tipo { inteiro, real, div10 };
// One way a parameter can arrive: its byte width and conversion together fix the all-ones value
// that indisponivel treats as "not available".
struct Campo {
    OBDType tipo;
    int bytes;
    Tipo conversao;
};

// A type may appear more than once (tempagua, pressturbokpa), once per page it comes on;
// indisponivel tries every row for the type. A type with no row here (pressgnv, modotorque) is
// never found unavailable.
const Campo campos[] = {
    // 0x0BD0 .. 0x0BDB
    {O::tempar, 2, Tipo::div10}, {O::tempagua, 2, Tipo::div10}, {O::pressturbo, 2, Tipo::div10},
    {O::carga, 1, Tipo::inteiro}, {O::nivelarla, 1, Tipo::inteiro}, {O::temparla, 2, Tipo::inteiro},
    {O::tempexau1, 2, Tipo::real}, {O::tempexau2, 2, Tipo::real},
    {O::pressarla, 2, Tipo::div10}, {O::rotbombaarla, 2, Tipo::inteiro},
    {O::temparadm, 2, Tipo::inteiro}, {O::bomba, 1, Tipo::inteiro}, {O::consarla, 1, Tipo::inteiro},
    {O::tempcatal, 2, Tipo::inteiro},
    {O::torque, 1, Tipo::inteiro}, {O::pedal, 1, Tipo::inteiro}, {O::rotacao, 2, Tipo::inteiro},
    {O::bateria, 2, Tipo::inteiro}, {O::pressatm, 2, Tipo::inteiro},
    {O::tempext, 2, Tipo::inteiro}, {O::pressarent, 2, Tipo::inteiro}, {O::pressarsai, 2, Tipo::inteiro},
    {O::sensornox, 2, Tipo::inteiro}, {O::temptanqarla, 2, Tipo::inteiro}, {O::pressdpfdif, 2, Tipo::inteiro},
    {O::noxantes, 2, Tipo::inteiro}, {O::noxdepois, 2, Tipo::inteiro}, {O::eficiencia, 1, Tipo::inteiro},
    {O::nivelarlaporc, 2, Tipo::inteiro}, {O::nivelarlalitros, 2, Tipo::inteiro},
    {O::nivelarlamm, 2, Tipo::inteiro},
    {O::injecao, 1, Tipo::inteiro}, {O::fuligem, 1, Tipo::inteiro}, {O::teordecinza, 1, Tipo::inteiro},
    {O::contrapressao, 2, Tipo::inteiro},
    {O::gas_recirc_1_temp, 2, Tipo::div10}, {O::gas_recirc_1_EGR1_mass_flow_rate, 2, Tipo::div10},
    {O::air_mass_flow_rate, 2, Tipo::div10}, {O::obd_press_dpf_ent, 2, Tipo::div10},
    {O::obd_press_dpf_sai, 2, Tipo::div10},
    // 0x0B01: the engine temperature and the load again, in one byte.
    {O::torquedmdmotorista, 1, Tipo::inteiro}, {O::torqueatual, 1, Tipo::real},
    {O::torquedmdmotor, 1, Tipo::inteiro}, {O::fontedecontrole, 1, Tipo::inteiro},
    {O::poscisaopedal, 1, Tipo::inteiro}, {O::aceleradorremoto, 1, Tipo::inteiro},
    {O::torquemaxatual, 1, Tipo::inteiro}, {O::tempagua, 1, Tipo::inteiro},
    // 0x0B02: the turbo pressure as a two-byte real, then again as one byte.
    {O::tempcombustivel, 1, Tipo::real}, {O::tempoleo, 2, Tipo::real}, {O::pressturbokpa, 2, Tipo::real},
    {O::tempadmissao, 1, Tipo::inteiro}, {O::pressturbokpa, 1, Tipo::inteiro},
    {O::tempdescarga, 2, Tipo::real}, {O::pressoleo, 2, Tipo::inteiro},
};

struct Veiculo {
    const char *texto;
    quint8 codigo;
};

// Matched by exact text, so several entries can share one code (four Volkswagen E6 texts all send
// 1).
const Veiculo veiculos[] = {
    {"Volkswagen E5", 0}, {"Volkswagen E6", 1}, {"Volkswagen E6 - Constellation", 1},
    {"Volkswagen E6 - Delivery CUMMINS", 1}, {"Volkswagen E6 - Delivery EXPRESS", 32}, {"Iveco E5", 2},
    {"Iveco E6", 3}, {"Mercedes E5 - Fase 1", 4}, {"Mercedes E5 - Fase 2", 5}, {"Mercedes E6", 6},
    {"Volvo E5 - Classico", 7}, {"Volvo E5 - VM", 8}, {"Volvo E5 - FH", 9}, {"Volvo E6", 10},
    {"Scania E5 - PGR", 11}, {"Scania E5 - S", 12}, {"Scania E6", 13}, {"MAN - Constellation E6", 14},
    {"MAN - MAN E5", 30}, {"MAN - Meteor", 15}, {"MAN - Meteor E5", 31}, {"FORD", 16}, {"DAF E5", 17},
    {"DAF E6", 18}, {"Agralle", 19}, {"Mercedes Sprinter", 20}, {"Peugeot", 21}, {"Citroen", 22},
    {"Iveco Leve", 23}, {"Jeep", 24}, {"VW Leve", 25}, {"Fiat", 26}, {"Fiat - Scudo", 27}, {"Fiat - Toro", 28},
    {"Renault", 29},
};

} // namespace

// Built once on the first call. Its order is the walk order of aplicar, so parameters new in the
// same page are appended in this order.
const QList<QPair<OBDType, QString>> &ValoresObd::unidadesObd()
{
    static const QList<QPair<OBDType, QString>> tabela = {
        {O::tempar, "°C"}, {O::tempagua, "°C"}, {O::pressturbo, "bar"}, {O::carga, "%"}, {O::nivelarla, "%"},
        {O::temparla, "°C"}, {O::tempexau1, "°C"}, {O::tempexau2, "°C"}, {O::pressarla, "bar"},
        {O::rotbombaarla, "rpm"}, {O::temparadm, "°C"}, {O::bomba, "ON/OFF"}, {O::consarla, "L/h"},
        {O::tempcatal, "°C"}, {O::torque, "N·m"}, {O::pedal, "%"}, {O::rotacao, "rpm"}, {O::bateria, "V"},
        {O::pressatm, "bar"}, {O::tempext, "°C"}, {O::pressarent, "bar"}, {O::pressarsai, "bar"},
        {O::sensornox, "ppm"}, {O::temptanqarla, "°C"}, {O::pressdpfdif, "kPa"}, {O::noxantes, "ppm"},
        {O::noxdepois, "ppm"}, {O::eficiencia, "%"}, {O::nivelarlaporc, "%"}, {O::nivelarlalitros, "L"},
        {O::nivelarlamm, "mm"}, {O::injecao, "ON/OFF"}, {O::fuligem, "g"}, {O::teordecinza, "g"},
        {O::contrapressao, "hPa"}, {O::torquedmdmotorista, "%"}, {O::torquedmdmotor, "%"},
        {O::poscisaopedal, "%"}, {O::aceleradorremoto, "%"}, {O::torquemaxatual, "%"}, {O::torqueatual, "%"},
        {O::tempcombustivel, "°C"}, {O::tempoleo, "°C"}, {O::pressturbokpa, "bar"}, {O::tempadmissao, "°C"},
        {O::tempdescarga, "°C"}, {O::pressoleo, "bar"}, {O::pressgnv, "kPa"}, {O::modotorque, ""},
        {O::gas_recirc_1_temp, "°C"}, {O::gas_recirc_1_EGR1_mass_flow_rate, "kg/h"},
        {O::air_mass_flow_rate, "kg/h"}, {O::obd_press_dpf_ent, "kPa"}, {O::obd_press_dpf_sai, "kPa"},
    };
    return tabela;
}

ValoresObd::ValoresObd()
{
    // Every entry of rotulos is translated here, including fontedecontrole, which aplicar never
    // reaches.
    for (const Rotulo &r : rotulos)
        m_rotulos.insert(r.tipo, tr_(QLatin1String(r.chave)));
}

QString ValoresObd::rotulo(OBDType t) const
{
    // Checking contains keeps a missing type from getting an empty string; it gets the translated
    // "naoidentificado" text instead.
    return m_rotulos.contains(t) ? m_rotulos.value(t) : tr_(QStringLiteral("naoidentificado"));
}

// Three outcomes. A listed vehicle sends 00 0B and its code, for example "Volvo E6" gives 00 0B
// 0A. The two generic OBD texts send 0B EE 01 or 0B EE 02. Anything else sends 00 00 00.
std::array<quint8, 3> ValoresObd::comandoVeiculo(const std::optional<QString> &veiculo)
{
    if (!veiculo)
        return {0x00, 0x00, 0x00};
    for (const Veiculo &v : veiculos)
        if (*veiculo == QLatin1String(v.texto))
            return {0x00, 0x0B, v.codigo};
    // The generic texts are compared with the translated "obdgenerico" plus a fixed suffix, so the
    // match depends on the current language.
    const QString generico = tr_(QStringLiteral("obdgenerico"));
    if (*veiculo == generico + QStringLiteral(" - OBD 6 e 14 - 250 kbps"))
        return {0x0B, 0xEE, 0x01};
    if (*veiculo == generico + QStringLiteral(" - OBD 6 e 14 - 500 kbps"))
        return {0x0B, 0xEE, 0x02};
    return {0x00, 0x00, 0x00};
}

bool ValoresObd::indisponivel(OBDType t, const ValorLeitura &v)
{
    // A text or map value is never reported as unavailable.
    if (!v.eNumero())
        return false;
    for (const Campo &c : campos) {
        // Integer rows are compared only with integer values, and real or div10 rows only with
        // non-integer values. This is how tempagua's 1-byte integer 255 is told apart from its
        // 2-byte form.
        if (c.tipo != t || (c.conversao == Tipo::inteiro) != v.eInteiro())
            continue;
        const double todosUns = c.bytes == 1 ? 255.0 : 65535.0;
        // Worked values: 1 byte gives 255; 2 bytes gives 65535; 2 bytes with div10 gives 6553.5.
        const double naoDisponivel = c.conversao == Tipo::div10 ? todosUns / 10.0 : todosUns;
        if (v.real() == naoDisponivel)
            return true;
    }
    return false;
}

QString ValoresObd::textoValor(OBDType t, const ValorLeitura &v, const QString &unidade)
{
    // Only the value 170 reads as ON, and anything else reads as OFF. The unit is dropped but the
    // trailing space is kept.
    if (t == O::bomba || t == O::injecao)
        return (v.inteiro() == 170 ? QStringLiteral("ON") : QStringLiteral("OFF")) + QLatin1Char(' ');
    QString texto;
    // An integer is printed as is, a real goes through textoDecimal, and anything else uses its
    // text. An empty unit (modotorque) leaves a trailing space.
    if (v.eInteiro())
        texto = QString::number(v.inteiro());
    else if (v.eReal())
        texto = ombrelux::textoDecimal(v.real());
    else
        texto = v.texto();
    return texto + QLatin1Char(' ') + unidade;
}

bool ValoresObd::aplicar(const MapaValores &leituras)
{
    const ValorLeitura *obd = leituras.find(QStringLiteral("obd"));
    // With no "obd" map the call returns false and m_recebeu stays as it was.
    if (!obd || !obd->eMapa())
        return false;
    const MapaValores &pagina = obd->mapa();
    // This is set even when the page has none of the known parameters.
    m_recebeu = true;
    bool mudou = false;
    for (const auto &[tipo, unidade] : unidadesObd()) {
        const ValorLeitura *v = pagina.find(QLatin1String(nomeEnum(tipo)));
        // A parameter that is missing from this page keeps its previous entry and its place in the
        // list.
        if (!v)
            continue;
        qsizetype i = 0;
        // Linear search; i equal to size() means the parameter is not yet in the list.
        while (i < m_valores.size() && m_valores[i].first != tipo)
            ++i;
        // An unavailable value is recorded once in m_naoInformados and removes any shown entry.
        // Only that removal counts as a change.
        if (indisponivel(tipo, *v)) {
            if (!m_naoInformados.contains(tipo))
                m_naoInformados.append(tipo);
            if (i < m_valores.size()) {
                m_valores.removeAt(i);
                mudou = true;
            }
            continue;
        }
        // A real value clears the parameter from m_naoInformados. Changes to that list alone never
        // make aplicar return true.
        m_naoInformados.removeOne(tipo);
        const QString texto = textoValor(tipo, *v, unidade);
        // Trace: rotacao 800 first arrives as "800 rpm" and is appended, returning true. The same
        // 800 on the next page leaves the text unchanged and returns false.
        if (i == m_valores.size()) {
            m_valores.append({tipo, texto});
            mudou = true;
        } else if (m_valores[i].second != texto) {
            m_valores[i].second = texto;
            mudou = true;
        }
    }
    return mudou;
}
