#include "link/verificacao_msg.h"

#include "link/saude_link.h"

#include "comum/all_texts.h"
#include "link/requisicao_protocolo.h"

#include <cstring>

namespace {
constexpr char byteCabecalho1 = char(0x5A);
constexpr char byteCabecalho2 = char(0xA5);
// Above this the emptied buffer gives its memory back; below it keeps it, so
// a steady stream of small chunks allocates nothing.
constexpr qsizetype capacidadeMantida = 64 * 1024;
} // namespace

VerificacaoMSG::VerificacaoMSG() : _conexaoDtc(saudeLink::numeroConexao())
{
    _cabecalho.append(byteCabecalho1);
    _cabecalho.append(byteCabecalho2);

    for (int i = 0; i < quantidadeEnum<NOXFAULTS>(); ++i) {
        const auto v = static_cast<NOXFAULTS>(i);
        _textosFalhasNox.insert(v, AllTexts::texto(QString::fromLatin1(nomeEnum(v))));
    }
    for (int i = 0; i < quantidadeEnum<StatusSprinter>(); ++i) {
        const auto v = static_cast<StatusSprinter>(i);
        _textosStatusSprinter.insert(v, AllTexts::texto(QString::fromLatin1(nomeEnum(v))));
    }
    using R = statusRedeEquip;
    _textosRedeEquip = {
        {R::configrede, AllTexts::texto(QStringLiteral("configrede"))},
        {R::searchsnd, AllTexts::texto(QStringLiteral("searchsnd"))},
        {R::volvo, QStringLiteral("Volvo E5; Volvo E6")},
        {R::ivecoe5, QStringLiteral("Sonda Iveco E5; Sonda Iveco Leve")},
        {R::mercedese5, QStringLiteral("Mercedes E5")},
        {R::scania, QStringLiteral("Scania PGR")},
        {R::volvoe5, QStringLiteral("Volvo E5")},
        {R::ivecoe6, QStringLiteral("Iveco E6; Sonda VW E6 Delivery Constellation")},
        {R::volksIvecoe6, QStringLiteral("Volkswagen; Iveco E6")},
        {R::mercedese6, QStringLiteral("Freightliner; Mercedes E6")},
        {R::daf, QStringLiteral("Volkswagen E5; Daf E5; Daf E6; Man E5; Scania S; Scania E6; Man - Meteor")},
        {R::renault, QStringLiteral("Renault (Master)")},
        {R::vwleve, QStringLiteral("VW Leve")},
        {R::fiatscudo, QStringLiteral("Fiat Scudo; Peugeot; Citroen")},
        {R::mercedesleve, QStringLiteral("Mercedes Leve (Sprinter)")},
        {R::fiattorojeep, QStringLiteral("Fiat Toro; Jeep")},
        {R::detroid, QStringLiteral("Freightliner Detroid")},
        {R::kenworthx15, QStringLiteral("KenWorth X15")},
        {R::scaniaeuropae6, QStringLiteral("Scania Europa E6")},
        {R::sprinternovae6, QStringLiteral("Mercedes Sprinter Nova E6")},
        {R::volksIvecoe6_2, QStringLiteral("Volkswagen; Iveco E6")},
        {R::unknown, QStringLiteral("Ok")},
    };

    _decodificadores = {
        {0x0000, &VerificacaoMSG::conexao},
        {0x0001, &VerificacaoMSG::noxO2},
        {0x0002, &VerificacaoMSG::eficienciaCat},
        {0x0003, &VerificacaoMSG::particulado},
        {0x0004, &VerificacaoMSG::amonia},
        {0x0005, &VerificacaoMSG::emitec},
        {0x0006, &VerificacaoMSG::jumpy},
        {0x0007, &VerificacaoMSG::obdEfalhas},
        {0x0008, &VerificacaoMSG::sensortemp},
        {0x000E, &VerificacaoMSG::noxO2Sprinter},
        {0x000F, &VerificacaoMSG::noxO2ComFalhas},
        {0x0EC0, &VerificacaoMSG::status},
        {0x00EE, &VerificacaoMSG::catalisadorSPT},
        {0x01EE, &VerificacaoMSG::parametrosgeraisSPT},
        {0x02EE, &VerificacaoMSG::parametrosdpfSPT},
        {0x03EE, &VerificacaoMSG::parametrosarlaSPT},
        {0x05EE, &VerificacaoMSG::egrSPT},
        {0x06EE, &VerificacaoMSG::sondalambdaSPT},
        {0x1D0E, &VerificacaoMSG::vinSPT},
        {0x54EE, &VerificacaoMSG::statusTestesSPT},
        {0xDE0E, &VerificacaoMSG::cinzaSPT},
        {0xFAEE, &VerificacaoMSG::parametrosfalhasSPTdtc},
        {0xFDEE, &VerificacaoMSG::statusfalhasSPT},
        {0xFFEE, &VerificacaoMSG::finalizouteste},
    };
}

QByteArray VerificacaoMSG::bufferRecepcao() const { return _buffer.mid(_inicio); }

// Frames end where the next header begins; whatever follows the last header
// of a chunk is taken as a whole frame at once, so only a leftover of fewer
// than 2 bytes ever waits for the next chunk. Frames are consumed by moving
// the read offset, never by erasing the front, so a long backlog costs time
// in proportion to its length.
void VerificacaoMSG::separandoMsg(QByteArrayView bytes)
{
    _buffer.append(bytes);
    // Whatever is thrown away unread counts against the link's health.
    auto esvaziar = [this] {
        saudeLink::contarDescartados(_buffer.size() - _inicio);
        if (_buffer.capacity() > capacidadeMantida)
            _buffer.clear();
        else
            _buffer.resize(0);
        _inicio = 0;
    };

    for (;;) {
        const qsizetype n = _buffer.size();
        if (n - _inicio < 2)
            break;
        const char *d = _buffer.constData();
        const void *achado = std::memchr(d + _inicio, byteCabecalho1, std::size_t(n - _inicio));
        if (!achado) {
            esvaziar();
            return;
        }
        const qsizetype i = static_cast<const char *>(achado) - d;
        saudeLink::contarDescartados(i - _inicio);
        _inicio = i;
        if (i == n - 1) { // a 0x5A at the very end is dropped, whatever comes next
            esvaziar();
            return;
        }
        if (d[i + 1] != byteCabecalho2) {
            saudeLink::contarDescartados(1);
            _inicio = i + 1;
            continue;
        }
        // The next header at k >= i + 2 with k + 1 inside the buffer.
        qsizetype k = -1;
        for (qsizetype j = i + 2; j < n - 1;) {
            const void *p = std::memchr(d + j, byteCabecalho1, std::size_t(n - 1 - j));
            if (!p)
                break;
            const qsizetype c = static_cast<const char *>(p) - d;
            if (d[c + 1] == byteCabecalho2) {
                k = c;
                break;
            }
            j = c + 1;
        }
        if (k >= 0) {
            processarMsgCapturadas(QByteArrayView(d + i, k - i));
            _inicio = k;
            continue;
        }
        processarMsgCapturadas(QByteArrayView(d + i, n - i));
        _inicio = n; // handed over whole: nothing of it was thrown away
        esvaziar();
        return;
    }
    if (_inicio > 0) { // at most one byte is left: move it to the front
        _buffer.remove(0, _inicio);
        _inicio = 0;
    }
}

void VerificacaoMSG::processarMsgCapturadas(QByteArrayView frame)
{
    if (frame.size() < 7) {
        saudeLink::contarDescartados(frame.size());
        return;
    }
    const int id = quint8(frame[2]) * 256 + quint8(frame[3]);
    if (!RequisicaoProtocolo::isMsgOk(frame)) {
        saudeLink::contarFalhaChecksum();
        return;
    }
    saudeLink::contarQuadro();
    const auto *dados = reinterpret_cast<const quint8 *>(frame.data());
    updateData(Payload(dados + 6, std::size_t(frame.size() - 7)), id);
}

void VerificacaoMSG::updateData(Payload payload, int id)
{
    const auto it = _decodificadores.constFind(id);
    if (it != _decodificadores.cend())
        (this->*(*it))(payload);
}

void VerificacaoMSG::updateData(const QByteArray &payload, int id)
{
    updateData(Payload(reinterpret_cast<const quint8 *>(payload.constData()), std::size_t(payload.size())), id);
}
