/*
 * Builds request frames and checks received ones. definirEatualizarDados fixes the addresses and
 * payload, and clears the cached checksum only when something changed. msgEnvioCompleta fills that
 * cache when it is empty, appends it to msgSemChecksum's bytes and checks the result with isMsgOk.
 */
#include "link/requisicao_protocolo.h"

void RequisicaoProtocolo::definirEatualizarDados(const QList<int> &novoDado)
{
    if (fonte != 0xD0) {
        fonte = 0xD0;
        checksum.reset();
    }
    if (destino != 0xF0) {
        destino = 0xF0;
        checksum.reset();
    }
    // The very list already held keeps the cached checksum; a shared copy is
    // the same list object for this purpose.
    if (!dado.isSharedWith(novoDado)) {
        dado = novoDado;
        checksum.reset();
    }
}

QByteArray RequisicaoProtocolo::_toBytes() const
{
    QByteArray r;
    r.append(char((id >> 8) & 0xFF));
    r.append(char(id & 0xFF));
    return r;
}

QByteArray RequisicaoProtocolo::msgSemChecksum() const
{
    QByteArray r;
    // Six header bytes (marker, id, two addresses) plus the checksum appended later make the 7.
    r.reserve(7 + dado.size());
    r.append(char(0x5A));
    r.append(char(0xA5));
    r.append(_toBytes());
    r.append(char(fonte & 0xFF));
    r.append(char(destino & 0xFF));
    for (int v : dado)
        r.append(char(v & 0xFF));
    return r;
}

static int somaModulo256(QByteArrayView bytes)
{
    // Unsigned wrap-around does no harm, since only the low 8 bits are kept.
    unsigned soma = 0;
    for (char c : bytes)
        soma += quint8(c);
    return int(soma & 0xFF);
}

void RequisicaoProtocolo::recalcularChecksum()
{
    // For quadro({0}): 5A+A5+00+00+D0+F0+00 = 703, 703 mod 256 = 191, checksum 255-191 = 64
    // (0x40).
    checksum = 255 - somaModulo256(msgSemChecksum());
}

QByteArray RequisicaoProtocolo::msgEnvioCompleta()
{
    if (!checksum)
        recalcularChecksum();
    QByteArray frame = msgSemChecksum();
    frame.append(char(*checksum & 0xFF));
    // A checksum cached before a direct change to the public fields makes the frame fail here.
    if (!isMsgOk(frame))
        throw ErroMensagemIncorreta();
    return frame;
}

bool RequisicaoProtocolo::isMsgOk(QByteArrayView frame)
{
    if (frame.size() < 4)
        return false;
    return 255 - somaModulo256(frame.first(frame.size() - 1)) == quint8(frame.back());
}

QByteArray RequisicaoProtocolo::quadro(const QList<int> &comando)
{
    RequisicaoProtocolo r;
    r.definirEatualizarDados(comando);
    return r.msgEnvioCompleta();
}
