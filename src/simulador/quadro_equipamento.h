#pragma once
// The equipment's side of the frame format: building the frames it sends and
// cutting the request frames the workstation writes.
#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace quadro_equipamento {

// Source and destination bytes of the frames the equipment sends (the
// workstation ignores them; the equipment mirrors the request's pair).
constexpr quint8 fonteEquipamento = 0xF0;
constexpr quint8 destinoEstacao = 0xD0;

// Header, id (high byte first), source, destination, payload, checksum.
QByteArray montar(quint16 id, const QByteArray &payload);

// 255 minus the 8-bit sum of the bytes.
quint8 checksum(const QByteArray &bytes);

// True when the bytes hold a header pair 5A A5 anywhere after position 0:
// such a frame would be cut in two by the workstation's receiver.
bool temCabecalhoInterno(const QByteArray &quadro);

// Requests are always 10 bytes: header, id, source, destination, a 3-byte
// command and the checksum. Bytes arrive in pieces, so the cutter keeps what
// it has not used yet; bytes before a header and frames with a wrong checksum
// are dropped, as the equipment's firmware does.
class CortadorRequisicoes {
public:
    // Appends the bytes and returns the 3-byte commands of every complete,
    // valid request among them, in order.
    QList<QByteArray> adicionar(const QByteArray &bytes);
    void limpar() { m_buffer.clear(); }

private:
    QByteArray m_buffer;
};

// Payload helpers, most significant byte first.
void anexar16(QByteArray &payload, quint16 valor);
void anexar32(QByteArray &payload, quint32 valor);

} // namespace quadro_equipamento
