// Decoders of the OBD pages relayed in message id 0x0007.
#include "link/decodificacao.h"
#include "link/verificacao_msg.h"

#include <algorithm>
#include <initializer_list>

using namespace decodificacao;

namespace {
// How a field's raw integer is stored: as an int, as a double, divided by ten, or as the text
// modoTorque::obterDescricao gives for it.
enum class Conversao { inteiro, real, div10, modoTorque };

// Where one field sits in a page's bytes and the OBDType key it is stored under.
struct Campo {
    int offset;
    // Any size other than 2 is read as a single byte.
    int tamanho; // 1 or 2 bytes
    Conversao conversao;
    OBDType parametro;
};

// One page's fields into a new map; nothing when the page is too short for
// any of them (the previous "obd" stays).
std::optional<MapaValores> lerPagina(VerificacaoMSG::Payload p, std::initializer_list<Campo> campos,
                                     std::size_t minimo = 0)
{
    // The minimum length grows to the end of the furthest field. In obd0, the last field starts at
    // 4 and is 2 bytes long, so 6 bytes are needed. A caller's minimum can only raise this, never
    // lower it.
    for (const auto &c : campos)
        minimo = std::max(minimo, std::size_t(c.offset + c.tamanho));
    // All or nothing: a short page yields no map, even when some fields would fit.
    if (p.size() < minimo)
        return std::nullopt;
    MapaValores mapa;
    for (const auto &c : campos) {
        const int bruto = c.tamanho == 2 ? u16(p, std::size_t(c.offset)) : u8(p, std::size_t(c.offset));
        switch (c.conversao) {
        case Conversao::inteiro:
            mapa.insert(c.parametro, bruto);
            break;
        case Conversao::real:
            mapa.insert(c.parametro, double(bruto));
            break;
        // Bytes 01 2C are 300, stored as 30.0.
        case Conversao::div10:
            mapa.insert(c.parametro, bruto / 10.0);
            break;
        case Conversao::modoTorque:
            mapa.insert(c.parametro, modoTorque::obterDescricao(bruto));
            break;
        }
    }
    // When two fields share a key, the later one in the list wins. That happens with pressturbokpa
    // in obdgenerico2.
    return mapa;
}

using C = Conversao;
using O = OBDType;
} // namespace

// Each use defines one page method. It decodes the page body and, only on success, stores the
// whole map under "obd", holding this page's fields alone.
#define OMBRELUX_PAGINA_OBD(nome, minimo, ...)                                                                \
    void VerificacaoMSG::nome(Payload p)                                                                       \
    {                                                                                                          \
        if (auto mapa = lerPagina(p, {__VA_ARGS__}, minimo))                                                   \
            leituras.insert(QStringLiteral("obd"), std::move(*mapa));                                          \
    }

// Minimum lengths follow from the last field of each page: obd0 needs 6 bytes, obd5 8, and obdb
// 10. obdgenerico1 and obdgenerico2 pass 12 and 11, which equal their own field ends.
OMBRELUX_PAGINA_OBD(obd0, 0, {0, 2, C::div10, O::tempar}, {2, 2, C::div10, O::tempagua},
                    {4, 2, C::div10, O::pressturbo})
OMBRELUX_PAGINA_OBD(obd1, 0, {0, 1, C::inteiro, O::carga}, {1, 1, C::inteiro, O::nivelarla},
                    {2, 2, C::inteiro, O::temparla})
OMBRELUX_PAGINA_OBD(obd2, 0, {0, 2, C::real, O::tempexau1}, {2, 2, C::real, O::tempexau2})
OMBRELUX_PAGINA_OBD(obd3, 0, {0, 2, C::div10, O::pressarla}, {2, 2, C::inteiro, O::rotbombaarla})
OMBRELUX_PAGINA_OBD(obd4, 0, {0, 2, C::inteiro, O::temparadm}, {2, 1, C::inteiro, O::bomba},
                    {3, 1, C::inteiro, O::consarla}, {4, 2, C::inteiro, O::tempcatal})
OMBRELUX_PAGINA_OBD(obd5, 0, {0, 1, C::inteiro, O::torque}, {1, 1, C::inteiro, O::pedal},
                    {2, 2, C::inteiro, O::rotacao}, {4, 2, C::inteiro, O::bateria}, {6, 2, C::inteiro, O::pressatm})
OMBRELUX_PAGINA_OBD(obd6, 0, {0, 2, C::inteiro, O::tempext}, {2, 2, C::inteiro, O::pressarent},
                    {4, 2, C::inteiro, O::pressarsai})
OMBRELUX_PAGINA_OBD(obd7, 0, {0, 2, C::inteiro, O::sensornox}, {2, 2, C::inteiro, O::temptanqarla},
                    {4, 2, C::inteiro, O::pressdpfdif})
OMBRELUX_PAGINA_OBD(obd8, 0, {0, 2, C::inteiro, O::noxantes}, {2, 2, C::inteiro, O::noxdepois},
                    {4, 1, C::inteiro, O::eficiencia})
OMBRELUX_PAGINA_OBD(obd9, 0, {0, 2, C::inteiro, O::nivelarlaporc}, {2, 2, C::inteiro, O::nivelarlalitros},
                    {4, 2, C::inteiro, O::nivelarlamm})
OMBRELUX_PAGINA_OBD(obda, 0, {0, 1, C::inteiro, O::injecao}, {1, 1, C::inteiro, O::fuligem},
                    {2, 1, C::inteiro, O::teordecinza}, {3, 2, C::inteiro, O::contrapressao})
OMBRELUX_PAGINA_OBD(obdb, 0, {0, 2, C::div10, O::gas_recirc_1_temp},
                    {2, 2, C::div10, O::gas_recirc_1_EGR1_mass_flow_rate}, {4, 2, C::div10, O::air_mass_flow_rate},
                    {6, 2, C::div10, O::obd_press_dpf_ent}, {8, 2, C::div10, O::obd_press_dpf_sai})
OMBRELUX_PAGINA_OBD(obdgenerico1, 12, {0, 1, C::modoTorque, O::modotorque},
                    {1, 1, C::inteiro, O::torquedmdmotorista}, {2, 1, C::real, O::torqueatual},
                    {3, 2, C::inteiro, O::rotacao}, {5, 1, C::inteiro, O::torquedmdmotor},
                    {6, 1, C::inteiro, O::fontedecontrole}, {7, 1, C::inteiro, O::poscisaopedal},
                    {8, 1, C::inteiro, O::aceleradorremoto}, {9, 1, C::inteiro, O::carga},
                    {10, 1, C::inteiro, O::torquemaxatual}, {11, 1, C::inteiro, O::tempagua})
// Byte 6 lands on pressturbokpa as an integer, over the real of bytes 3-4:
// that is how the equipment's generic page is decoded today and the OBD
// screen shows that value; pressgnv stays unfilled.
OMBRELUX_PAGINA_OBD(obdgenerico2, 11, {0, 1, C::real, O::tempcombustivel}, {1, 2, C::real, O::tempoleo},
                    {3, 2, C::real, O::pressturbokpa}, {5, 1, C::inteiro, O::tempadmissao},
                    {6, 1, C::inteiro, O::pressturbokpa}, {7, 2, C::real, O::tempdescarga},
                    {9, 2, C::inteiro, O::pressoleo})

#undef OMBRELUX_PAGINA_OBD

void VerificacaoMSG::obdEfalhas(Payload p)
{
    // The first two bytes name the page. Everything after them is the page body that the page
    // decoders index from zero.
    if (p.size() < 2)
        return;
    // Bytes 0B D5 give 0x0BD5, so the body goes to obd5.
    const int pagina = u16(p, 0);
    const Payload bytes = p.subspan(2);
    switch (pagina) {
    case 0x0BD0: obd0(bytes); break;
    case 0x0BD1: obd1(bytes); break;
    case 0x0BD2: obd2(bytes); break;
    case 0x0BD3: obd3(bytes); break;
    case 0x0BD4: obd4(bytes); break;
    case 0x0BD5: obd5(bytes); break;
    case 0x0BD6: obd6(bytes); break;
    case 0x0BD7: obd7(bytes); break;
    case 0x0BD8: obd8(bytes); break;
    case 0x0BD9: obd9(bytes); break;
    case 0x0BDA: obda(bytes); break;
    case 0x0BDB: obdb(bytes); break;
    case 0x0B01: obdgenerico1(bytes); break;
    case 0x0B02: obdgenerico2(bytes); break;
    // Unlike the pages above, this case indexes the full payload (bytes 1 and 2), not the body
    // after the page id.
    case 0x0002: {
        if (p.size() < 3)
            return;
        MapaValores falha;
        falha.insert(FalhaType::falhaRotacao, u8(p, 1));
        falha.insert(FalhaType::falhaTensaoBat, u8(p, 2));
        leituras.insert(QStringLiteral("falha"), std::move(falha));
        break;
    }
    // Unknown page ids leave the readings untouched.
    default:
        break;
    }
}
