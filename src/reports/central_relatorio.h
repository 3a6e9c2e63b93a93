#pragma once
// The workstation's side of the chain's central history: the connection it
// is given (from the settings and the key store) and what the bars show of
// its state. Without a server in the settings nothing of it starts and
// nothing shows.
#include "historico/config_central.h"

#include <QObject>
#include <QString>

namespace historico {
class Historico;
}

namespace historicoRelatorio {

// The connection the settings describe: the password from the key store, the
// workstation's id (made at its first use), the bay's name (the machine's
// name when none is set). Inactive without a server.
historico::ConfigCentral configCentral();

// Gives `h` the connection in force: at its start, and again when the
// settings changed it (the same connection is not restarted; a server
// removed from the settings stops the sync).
void aplicarCentral(historico::Historico *h);

// What the central history last said of this workstation's sync.
struct SituacaoCentral {
    historico::EstadoCentral estado = historico::EstadoCentral::desligado;
    int aguardando = 0;
    QString motivo; // why the server is unreachable (never the password)
};

// Keeps the last state for bars made later and tells them of a change;
// nobody gets a dialog. A reason that names the password is shown without it.
class AvisosCentral : public QObject {
    Q_OBJECT
public:
    static AvisosCentral &instancia();
    const SituacaoCentral &situacao() const { return m_situacao; }
    void receber(historico::EstadoCentral estado, int aguardando, const QString &motivo);

signals:
    void mudou();

private:
    using QObject::QObject;
    SituacaoCentral m_situacao;
};

} // namespace historicoRelatorio
