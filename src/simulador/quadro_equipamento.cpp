/*
 * Builds equipment frames and cuts request frames out of the bytes the workstation writes, using
 * one checksum for both. montar writes the header, id, source, destination and payload, then the
 * checksum of everything before it. CortadorRequisicoes keeps a buffer across calls. It resyncs on
 * each header pair and accepts 10-byte requests whose checksum matches.
 */
#include "simulador/quadro_equipamento.h"

namespace quadro_equipamento {

namespace {
constexpr char cab0 = char(0x5A);
constexpr char cab1 = char(0xA5);
constexpr int tamanhoRequisicao = 10;
} // namespace

quint8 checksum(const QByteArray &bytes)
{
    quint8 soma = 0;
    for (char b : bytes)
        soma = quint8(soma + quint8(b));
    // For example, the header bytes 5A A5 sum to 0xFF, so their checksum is 0.
    return quint8(255 - soma);
}

QByteArray montar(quint16 id, const QByteArray &payload)
{
    QByteArray q;
    q.reserve(7 + payload.size());
    q.append(cab0).append(cab1);
    anexar16(q, id);
    q.append(char(fonteEquipamento)).append(char(destinoEstacao));
    q.append(payload);
    // The checksum covers the header too.
    q.append(char(checksum(q)));
    return q;
}

bool temCabecalhoInterno(const QByteArray &quadro)
{
    // Starting at 1 skips the frame's own header, and the scan includes the checksum byte.
    for (int i = 1; i + 1 < quadro.size(); ++i)
        if (quadro[i] == cab0 && quadro[i + 1] == cab1)
            return true;
    return false;
}

QList<QByteArray> CortadorRequisicoes::adicionar(const QByteArray &bytes)
{
    m_buffer.append(bytes);
    QList<QByteArray> comandos;
    for (;;) {
        const int i = m_buffer.indexOf(QByteArray::fromRawData("\x5A\xA5", 2));
        if (i < 0) {
            // Keep a trailing 0x5A: its 0xA5 may come with the next write.
            m_buffer = m_buffer.endsWith(cab0) ? QByteArray(1, cab0) : QByteArray();
            break;
        }
        m_buffer.remove(0, i);
        if (m_buffer.size() < tamanhoRequisicao)
            break;
        const QByteArray req = m_buffer.left(tamanhoRequisicao);
        if (checksum(req.left(tamanhoRequisicao - 1)) == quint8(req.back())) {
            // The command is bytes 6 to 8, between the destination and the checksum.
            comandos.append(req.mid(6, 3));
            m_buffer.remove(0, tamanhoRequisicao);
        } else {
            // Not a request after all: look for the next header past this one.
            m_buffer.remove(0, 1);
        }
    }
    return comandos;
}

void anexar16(QByteArray &payload, quint16 valor)
{
    payload.append(char(valor >> 8)).append(char(valor & 0xFF));
}

void anexar32(QByteArray &payload, quint32 valor)
{
    anexar16(payload, quint16(valor >> 16));
    anexar16(payload, quint16(valor & 0xFFFF));
}

} // namespace quadro_equipamento
