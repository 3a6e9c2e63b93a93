#pragma once
// Builder of every frame the application sends:
// 5A A5 | id (2 bytes, high first) | source D0 | destination F0 | payload | checksum
// where checksum = 255 - (sum of the bytes before it mod 256).
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>
#include <stdexcept>

// Raised by msgEnvioCompleta when the built frame fails its own check.
class ErroMensagemIncorreta : public std::runtime_error {
public:
    ErroMensagemIncorreta() : std::runtime_error("A mensagem está incorreta.") {}
};

class RequisicaoProtocolo {
public:
    int id = 0;
    int fonte = 0xD0;
    int destino = 0xF0;
    QList<int> dado{0};
    std::optional<int> checksum; // cached for the current fields; empty means stale

    // The only setter senders use: source D0, destination F0 and the payload.
    // Passing the very list already held (a shared copy of it) keeps the
    // cached checksum; any other list makes it stale.
    void definirEatualizarDados(const QList<int> &novoDado);

    QByteArray _toBytes() const;         // the id, 2 bytes, high first
    QByteArray msgSemChecksum() const;   // header .. payload (each value AND 0xFF)
    void recalcularChecksum();
    // The whole frame; raises ErroMensagemIncorreta if it fails isMsgOk.
    QByteArray msgEnvioCompleta();

    // True when the last byte is 255 - (sum of the others mod 256). Fewer
    // than 4 bytes is never valid. Header, id and addresses are not checked.
    static bool isMsgOk(QByteArrayView frame);

    // One request frame for a command (a new builder, as senders do).
    static QByteArray quadro(const QList<int> &comando);
};
