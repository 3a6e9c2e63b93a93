// Decoders of the vehicle diagnostic test's messages.
#include "comum/log.h"
#include "link/decodificacao.h"
#include "link/saude_link.h"
#include "link/texto_bytes.h"
#include "link/verificacao_msg.h"

#include <algorithm>

using namespace decodificacao;

namespace {
// Ash readings: "N/A" for the not-available patterns, else one decimal and a blank.
QString valorCinza(int v)
{
    // Both the one-byte and the two-byte all-ones patterns count as not available.
    if (v == 255 || v == 65535)
        return QStringLiteral("N/A");
    // A reading of 12 becomes "12.0 ", with the trailing blank.
    return QString::number(v) + QStringLiteral(".0 ");
}

// An EGR byte: 255 passes through as the integer, anything else is a percentage.
ValorLeitura valorEgr(int b)
{
    // 255 comes back as the integer itself, not scaled, so readers can tell it apart from any
    // percentage.
    if (b == 255)
        return 255;
    // A step is 0.4 %, so 200 gives 80.0 and 250 gives 100.0.
    return b * 0.4;
}

// SAE J2012 trouble code: system letter, then four hexadecimal digits.
QString textoDtc(int g1, int g2)
{
    static const char letras[] = {'P', 'C', 'B', 'U'};
    auto hex = [](int v) { return QString::number(v & 0xF, 16).toUpper(); };
    // The top two bits of g1 pick the letter, bits 5–4 give the first digit (0–3), then come the
    // low nibble of g1 and both nibbles of g2: g1 0x41 and g2 0x23 give 'C' (0x41 >> 6 is 1), "0",
    // "1", "2", "3", so "C0123".
    return QLatin1Char(letras[(g1 >> 6) & 3]) + hex((g1 >> 4) & 3) + hex(g1) + hex(g2 >> 4) + hex(g2);
}

bool todosSao(const QByteArray &bytes, auto predicado)
{
    // Each char is taken as quint8, so a 0xFF byte compares as 255; an empty array gives true.
    return std::all_of(bytes.cbegin(), bytes.cend(), [&](char c) { return predicado(quint8(c)); });
}
} // namespace

void VerificacaoMSG::statusTestesSPT(Payload p)
{
    if (p.empty())
        return;
    // fromCode turns any byte outside the table into unknown.
    leituras.insert(QStringLiteral("statustestesspt"), statusTesteSPT::fromCode(p[0]));
}

void VerificacaoMSG::sondalambdaSPT(Payload p)
{
    if (p.size() < 2)
        return;
    // The 16-bit value at offset 0 in tenths: 147 gives 14.7.
    leituras.insert(QStringLiteral("lambdaspt"), u16(p, 0) / 10.0);
}

void VerificacaoMSG::egrSPT(Payload p)
{
    if (p.size() < 7)
        return;
    const int pressao = u16(p, 2);
    leituras.insert(QStringLiteral("statusregeneracaospt"), statusRegeneracaoSPT::fromCode(p[6]));
    // Pressures up to 65000, and 65535, are kept in thousandths (2500 gives 2.5); 65001 to 65534
    // become -1.0.
    leituras.insert(QStringLiteral("pressaoarlaspt"),
                    pressao <= 65000 || pressao == 65535 ? pressao / 1000.0 : -1.0);
    leituras.insert(QStringLiteral("temparlaspt"), u16(p, 4));
    // Byte 1 is the actual EGR and byte 0 the commanded one.
    leituras.insert(QStringLiteral("egrrealspt"), valorEgr(p[1]));
    leituras.insert(QStringLiteral("egrcomandadaspt"), valorEgr(p[0]));
    leituras.insert(QStringLiteral("torquespt"), double(p.back()));
}

void VerificacaoMSG::cinzaSPT(Payload p)
{
    if (p.size() < 10)
        return;
    // Five 16-bit readings at offsets 0, 2, 4, 6 and 8 go to keys cinzaspt1 to cinzaspt5.
    for (int i = 0; i < 5; ++i)
        leituras.insert(QStringLiteral("cinzaspt%1").arg(i + 1), valorCinza(u16(p, std::size_t(2 * i))));
}

void VerificacaoMSG::vinSPT(Payload p)
{
    // A shorter payload is only logged; no VIN is stored.
    if (p.size() < 17) {
        ombrelux::logar(QStringLiteral("Erro: VIN deve conter exatamente 17 bytes."));
        return;
    }
    // One character per byte value.
    leituras.insert(QStringLiteral("vinspt"),
                    QString::fromLatin1(reinterpret_cast<const char *>(p.data()), qsizetype(p.size())));
}

void VerificacaoMSG::statusfalhasSPT(Payload p)
{
    if (p.empty())
        return;
    // Only 255 means an error; every other first byte means ok.
    leituras.insert(QStringLiteral("statusapagarfalhaspt"),
                    p[0] == 255 ? statusApagarFalhasSPT::erro : statusApagarFalhasSPT::ok);
}

void VerificacaoMSG::parametrosfalhasSPTdtc(Payload p)
{
    // A frame needs the index byte plus at least one five-byte fault group.
    if (p.size() < 6)
        return;
    // The connection number is kept in reiniciarFalhasDtc, so this resets only once per new
    // connection.
    if (_conexaoDtc != saudeLink::numeroConexao())
        reiniciarFalhasDtc(); // another connection, maybe another vehicle
    const int indice = p[0];
    if (!_quadrosDtc.contains(indice)) { // a repeated index keeps the first frame
        const auto corpo = p.subspan(1);
        _quadrosDtc.insert(indice, QByteArray(reinterpret_cast<const char *>(corpo.data()), qsizetype(corpo.size())));
        _ordemQuadrosDtc.push_back(indice);
        // The counters grow only when a frame is first stored, which keeps them in step with
        // _quadrosDtc.
        _bytesDtcNaoFF += std::count_if(corpo.begin(), corpo.end(), [](int b) { return b != 255; });
        _bytesDtcDeFalha += std::count_if(corpo.begin(), corpo.end(), [](int b) { return b != 0 && b != 255; });
    }
    if (indice <= 3)
        return; // more frames to come

    // Every stored byte 255, or every one 0 or 255: told by the counts kept
    // as frames are stored, not by joining the frames again each time.
    if (_bytesDtcNaoFF == 0) {
        // The erase status is reset to nulo on each of the three outcomes below.
        leituras.insert(QStringLiteral("statusapagarfalhaspt"), statusApagarFalhasSPT::nulo);
        leituras.insert(QStringLiteral("statusfalhaspt"), statusFalhasSPT::semresposta);
        return;
    }
    // Here at least one byte is not 255, but none is a fault byte, so the vehicle answered with no
    // faults.
    if (_bytesDtcDeFalha == 0) {
        leituras.insert(QStringLiteral("statusapagarfalhaspt"), statusApagarFalhasSPT::nulo);
        leituras.insert(QStringLiteral("statusfalhaspt"), statusFalhasSPT::semfalhas);
        return;
    }

    leituras.insert(QStringLiteral("statusapagarfalhaspt"), statusApagarFalhasSPT::nulo);
    // Stored frames never change and the list only grows until it is reset,
    // so a frame walked once has nothing more to give: only the frames
    // stored since are walked, in the order they came.
    for (; _quadrosDtcLidos < _ordemQuadrosDtc.size(); ++_quadrosDtcLidos) {
        // _quadrosDtcLidos is an index into the arrival order, so frames are walked as they came,
        // not by index.
        const QByteArray &quadro = _quadrosDtc[_ordemQuadrosDtc[_quadrosDtcLidos]];
        // Only whole five-byte groups are read; a body of 12 bytes gives groups at 0 and 5, and
        // its last two bytes are ignored.
        for (qsizetype g = 0; g + 5 <= quadro.size(); g += 5) {
            const QByteArray grupo = quadro.mid(g, 5);
            // Padding groups made only of 0 and 255 carry no fault.
            if (todosSao(grupo, [](int b) { return b == 0 || b == 255; }))
                continue;
            // Byte 0 of a group is not used; bytes 1–2 give the code and byte 3 the FMI.
            const QString dtc = textoDtc(quint8(grupo[1]), quint8(grupo[2]));
            // Two upper-case hexadecimal digits with a leading zero: 10 gives "0x0A".
            const QString fmi =
                QStringLiteral("0x") + QStringLiteral("%1").arg(quint8(grupo[3]), 2, 16, QLatin1Char('0')).toUpper();
            _falhasDtc.acrescentar(dtc, fmi);
        }
    }
    // The whole list is published, including faults found in earlier frames.
    leituras.insert(QStringLiteral("falhasspt"), _falhasDtc.lista());
}

void VerificacaoMSG::finalizouteste(Payload p)
{
    // The payload's bytes go to the log through textoBytes::listaDecimal.
    ombrelux::logar(textoBytes::listaDecimal(
        QByteArrayView(reinterpret_cast<const char *>(p.data()), qsizetype(p.size()))));
    // Frames and counters are forgotten, but _falhasDtc is kept; only reiniciarFalhasDtc empties
    // it.
    _esquecerQuadrosDtc();
    leituras.insert(QStringLiteral("statusfalhaspt"), statusFalhasSPT::nulo);
}

void VerificacaoMSG::_esquecerQuadrosDtc()
{
    _quadrosDtc.clear();
    _ordemQuadrosDtc.clear();
    // The arrival list restarts empty, so the walk position must return to 0 or later frames would
    // be skipped.
    _quadrosDtcLidos = 0;
    _bytesDtcNaoFF = 0;
    _bytesDtcDeFalha = 0;
}

void VerificacaoMSG::reiniciarFalhasDtc()
{
    _esquecerQuadrosDtc();
    _falhasDtc.limpar();
    // Recording the current connection stops the next frame on it from resetting again.
    _conexaoDtc = saudeLink::numeroConexao();
}

void VerificacaoMSG::parametrosdpfSPT(Payload p)
{
    if (p.size() < 7)
        return;
    // 16-bit value in thousandths, then the ash byte at offset 2.
    leituras.insert(QStringLiteral("particuladoSPT"), u16(p, 0) / 1000.0);
    leituras.insert(QStringLiteral("cinzaSPT"), double(p[2]));
    leituras.insert(QStringLiteral("deltapSPT"), double(u16(p, 3)));
    // 16-bit value times ten: 1234 gives 12340.
    leituras.insert(QStringLiteral("pressgasesescSPT"), double(u16(p, 5) * 10));
}

void VerificacaoMSG::parametrosarlaSPT(Payload p)
{
    if (p.size() < 6)
        return;
    leituras.insert(QStringLiteral("injecaoarlaSPT"), double(u16(p, 0)));
    leituras.insert(QStringLiteral("nivelarlaSPT"), double(u16(p, 2)));
    // Hundredths: 8750 gives 87.5.
    leituras.insert(QStringLiteral("qualidadearlaSPT"), u16(p, 4) / 100.0);
}

void VerificacaoMSG::parametrosgeraisSPT(Payload p)
{
    if (p.size() < 10)
        return;
    // Any fault status left by the fault frames or by finalizouteste is dropped whenever general
    // parameters arrive.
    leituras.remove(QStringLiteral("statusfalhaspt"));
    leituras.insert(QStringLiteral("rotacaoSPT"), u16(p, 0) / 10.0);
    leituras.insert(QStringLiteral("tempaguaSPT"), double(p[2]));
    leituras.insert(QStringLiteral("pressaoturboSPT"), u16(p, 3) / 100.0);
    leituras.insert(QStringLiteral("cargamotorSPT"), double(p[5]));
    leituras.insert(QStringLiteral("injcombSPT"), u16(p, 6) / 10.0);
    leituras.insert(QStringLiteral("vazaodescSPT"), double(u16(p, 8)));
}

void VerificacaoMSG::catalisadorSPT(Payload p)
{
    if (p.size() < 15)
        return;
    leituras.insert(QStringLiteral("noxAntesSPT"), u16(p, 0));
    leituras.insert(QStringLiteral("noxDepoisSPT"), u16(p, 2));
    // Four temperatures in tenths at offsets 4, 6, 8 and 10.
    for (int i = 0; i < 4; ++i)
        leituras.insert(QStringLiteral("temp%1SPT").arg(i + 1), u16(p, std::size_t(4 + 2 * i)) / 10.0);
    leituras.insert(QStringLiteral("dpfSPT"), double(u16(p, 12)));
    // True unless byte 14 is 255 or 170.
    leituras.insert(QStringLiteral("injetorSPT"), !(p[14] == 255 || p[14] == 170));
}
