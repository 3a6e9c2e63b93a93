// Decoders of the equipment's own messages and of the sensor tests.
#include "comum/all_texts.h"
#include "comum/texto_decimal.h"
#include "link/decodificacao.h"
#include "link/globais_equip.h"
#include "link/verificacao_msg.h"

using namespace decodificacao;

// Needs 10 bytes: a 4-byte serial read most significant byte first, then three bytes each for the
// hardware and software versions.
void VerificacaoMSG::conexao(Payload p)
{
    if (p.size() < 10)
        return;
    // Serials at or above 0x8000 lose 0x8000 and gain a "D". Bytes 00 00 80 05 give 32773, shown
    // as "5D"; bytes 00 00 12 34 give 4660, shown as "4660".
    const quint32 s = u32(p, 0);
    // The top serial bit marks a "D" series unit.
    serialEquip = s >= 0x8000 ? QString::number(s - 0x8000) + QLatin1Char('D') : QString::number(s);
    // Each version byte prints in decimal. Bytes 1, 2, 10 give "1.2.10".
    versaoHardwareEquip = QStringLiteral("%1.%2.%3").arg(p[4]).arg(p[5]).arg(p[6]);
    versaoSoftwareEquip = QStringLiteral("%1.%2.%3").arg(p[7]).arg(p[8]).arg(p[9]);
}

// Requires 8 bytes, though only bytes 0, 1 and 7 are read: a shorter payload changes nothing.
void VerificacaoMSG::status(Payload p)
{
    if (p.size() < 8)
        return;
    // Voltage comes in hundredths. Bytes 04 D2 are 1234, which becomes 12.34 before textoDecimal
    // formats it.
    tensaoEquip = ombrelux::textoDecimal(u16(p, 0) / 100.0);
    // Hex, upper case and unpadded, so code 0x0A reads "0xA" and 0xFF reads "0xFF".
    codigoStatusEquip = QStringLiteral("0x") + QString::number(p[7], 16).toUpper();
    // When the code gives no network, "statusequip" still gets a value: the probe-not-found text
    // rather than an empty one.
    const auto rede = redeEquipPorCodigo(p[7]);
    leituras.insert(QStringLiteral("statusequip"),
                    rede ? _textosRedeEquip.value(*rede) : AllTexts::texto(QStringLiteral("sondanaoencontrada")));
}

// Checks no size itself, so each caller first makes sure there are 7 bytes. Bytes 0-3 hold NOx,
// 4-5 hold O2 in tenths, and bits 0-3 of byte 6 are four flags.
void VerificacaoMSG::_noxComum(Payload p)
{
    const quint32 nox = u32(p, 0);
    // All ones marks a missing reading and is stored as -1. Any other value is widened to qint64,
    // so values above the int range stay positive.
    leituras.insert(QStringLiteral("nox"), nox == 0xFFFFFFFFu ? qint64(-1) : qint64(nox));
    // Bytes 00 D2 are 210, stored as 21.0.
    leituras.insert(QStringLiteral("o2Depois"), u16(p, 4) / 10.0);
    leituras.insert(QStringLiteral("noxStatus"), bit(p[6], 0));
    leituras.insert(QStringLiteral("o2Status"), bit(p[6], 1));
    leituras.insert(QStringLiteral("aquecedor"), bit(p[6], 2));
    leituras.insert(QStringLiteral("tensao"), bit(p[6], 3));
}

void VerificacaoMSG::noxO2(Payload p)
{
    if (p.size() < 7)
        return;
    _noxComum(p);
}

// After the common fields, the payload's last byte indexes NOXFAULTS. An index with no fault
// leaves "statusnoxbancada" as it was.
void VerificacaoMSG::noxO2ComFalhas(Payload p)
{
    if (p.size() < 7)
        return;
    _noxComum(p);
    if (const auto falha = enumPorIndice<NOXFAULTS>(p.back()))
        leituras.insert(QStringLiteral("statusnoxbancada"), _textosFalhasNox.value(*falha));
}

// Same as noxO2ComFalhas, but the last byte indexes StatusSprinter.
void VerificacaoMSG::noxO2Sprinter(Payload p)
{
    if (p.size() < 7)
        return;
    _noxComum(p);
    if (const auto estado = enumPorIndice<StatusSprinter>(p.back()))
        leituras.insert(QStringLiteral("statusnoxbancada"), _textosStatusSprinter.value(*estado));
}

// Three temperatures come in tenths: bytes 01 F4 give 50.0. "injecao2efic" takes the payload's
// last byte, whatever the length.
void VerificacaoMSG::eficienciaCat(Payload p)
{
    if (p.size() < 12)
        return;
    leituras.insert(QStringLiteral("noxAntes"), u16(p, 0));
    leituras.insert(QStringLiteral("noxDepois"), u16(p, 2));
    leituras.insert(QStringLiteral("carga"), u8(p, 4));
    leituras.insert(QStringLiteral("tempEsc1"), u16(p, 5) / 10.0);
    leituras.insert(QStringLiteral("tempEsc2"), u16(p, 7) / 10.0);
    leituras.insert(QStringLiteral("tempMotor"), u16(p, 9) / 10.0);
    leituras.insert(QStringLiteral("injecaoefic"), u8(p, 11));
    leituras.insert(QStringLiteral("injecao2efic"), int(p.back()));
}

// Each "anula" flag is true when its field's bytes are all 0xFF. The value is still stored beside
// it, so ppm FF FF is stored as 655.35 with "anulappmparticulado" true.
void VerificacaoMSG::particulado(Payload p)
{
    if (p.size() < 6)
        return;
    const int fases = p[5];
    leituras.insert(QStringLiteral("anulappmparticulado"), p[0] == 0xFF && p[1] == 0xFF);
    leituras.insert(QStringLiteral("anulapwmparticulado"), p[2] == 0xFF);
    leituras.insert(QStringLiteral("anulatempparticulado"), p[3] == 0xFF && p[4] == 0xFF);
    leituras.insert(QStringLiteral("anulafasesparticulado"), fases == 0xFF);
    leituras.insert(QStringLiteral("ppmParticulado"), u16(p, 0) / 100.0);
    leituras.insert(QStringLiteral("pwmParticulado"), u8(p, 2));
    leituras.insert(QStringLiteral("tempParticulado"), double(u16(p, 3)));
    leituras.insert(QStringLiteral("standBy"), bit(fases, 0));
    leituras.insert(QStringLiteral("pre1"), bit(fases, 1));
    leituras.insert(QStringLiteral("pre2"), bit(fases, 2));
    leituras.insert(QStringLiteral("emLeitura"), bit(fases, 3));
    leituras.insert(QStringLiteral("regenerando"), bit(fases, 4));
    leituras.insert(QStringLiteral("falhasParticulado"), bit(fases, 5));

    // The lowest set phase bit wins.
    ValorLeitura fase;
    if (bit(fases, 0))
        fase = FaseParticulado::standby;
    else if (bit(fases, 1))
        fase = FaseParticulado::pre1;
    else if (bit(fases, 2))
        fase = FaseParticulado::pre2;
    else if (bit(fases, 3))
        fase = FaseParticulado::emLeitura;
    else if (bit(fases, 4))
        fase = FaseParticulado::regenerando;
    else if (bit(fases, 5))
        fase = QStringLiteral("falha");
    else
        fase = 0;
    leituras.insert(QStringLiteral("fase"), fase);
}

void VerificacaoMSG::amonia(Payload p)
{
    // Byte 4 is needed only for its two flags, but a payload shorter than 5 bytes sets none of the
    // four values.
    if (p.size() < 5)
        return;
    leituras.insert(QStringLiteral("nh3Amonia"), double(u16(p, 0)));
    leituras.insert(QStringLiteral("no2Amonia"), double(u16(p, 2)));
    leituras.insert(QStringLiteral("aquecedorAmonia"), bit(p[4], 0));
    leituras.insert(QStringLiteral("tensaoAmonia"), bit(p[4], 1));
}

// A single byte gives eight flags: bit b goes under chaves[b], so 0x81 sets "sistemadeslEmitec"
// and "dosagemEmitec" to 1 and the rest to 0.
void VerificacaoMSG::emitec(Payload p)
{
    if (p.empty())
        return;
    static const char *const chaves[] = {"sistemadeslEmitec",   "retornoarlaEmitec", "prontoinjetarEmitec",
                                         "empreparacaoEmitec",  "valvulaEmitec",     "pressaoEmitec",
                                         "injetandoEmitec",     "dosagemEmitec"};
    for (int b = 0; b < 8; ++b)
        leituras.insert(QString::fromLatin1(chaves[b]), bit(p[0], b));
}

void VerificacaoMSG::jumpy(Payload p)
{
    // Needs 11 bytes. The three bits read from "ultimo" come from the payload's last byte,
    // whatever the length.
    if (p.size() < 11)
        return;
    const int ultimo = p.back();
    leituras.insert(QStringLiteral("pressaoDigJumpy"), u16(p, 0));
    leituras.insert(QStringLiteral("pressaoRealJumpy"), u16(p, 2));
    leituras.insert(QStringLiteral("tempAquecJumpy"), u8(p, 4));
    leituras.insert(QStringLiteral("tempArlaJumpy"), double(u16(p, 5)));
    leituras.insert(QStringLiteral("nivelArlaJumpy"), double(u16(p, 7)));
    leituras.insert(QStringLiteral("falhasJumpy"), u16(p, 9));
    leituras.insert(QStringLiteral("bitsonda"), bit(ultimo, 2));
    leituras.insert(QStringLiteral("bitbomba"), bit(ultimo, 1));
    leituras.insert(QStringLiteral("bitecu"), bit(ultimo, 0));
    // "check" is reset to an empty string by every message that is long enough.
    leituras.insert(QStringLiteral("check"), QString());
}

// Four two-byte temperatures in hundredths: bytes 09 C4 are 2500, stored as 25.00.
void VerificacaoMSG::sensortemp(Payload p)
{
    if (p.size() < 8)
        return;
    leituras.insert(QStringLiteral("sensortemp1"), u16(p, 0) / 100.0);
    leituras.insert(QStringLiteral("sensortemp2"), u16(p, 2) / 100.0);
    leituras.insert(QStringLiteral("sensortemp3"), u16(p, 4) / 100.0);
    leituras.insert(QStringLiteral("sensortemp4"), u16(p, 6) / 100.0);
}
