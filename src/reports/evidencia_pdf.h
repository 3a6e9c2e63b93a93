#pragma once
// The evidence block at the foot of a report's second page: what produced
// the reading (workstation and equipment versions), the limits applied, when
// the reading ended, and the readings log with its SHA-256. It states that it
// is an integrity aid, not a signature.
#include "historico/registro_historico.h"
#include "reports/anexos_relatorio.h"

#include <QByteArray>

#include <QFont>
#include <QMap>
#include <QRectF>
#include <QStringList>
#include <functional>

class QPainter;
class QPaintDevice;

namespace evidencia_pdf {

// The block's lines as printed (the first is its heading, the last the digest).
// `texto` looks a catalogue key up.
QStringList linhas(const EvidenciaRelatorio &e, const std::function<QString(const QString &)> &texto);

// Height in points of the block for a page `largura` points wide.
double altura(const QStringList &linhas, const QFont &base, QPaintDevice *d, double k, double largura);

// Paints the block (a thin frame, small type, the digest in a fixed-width
// face so it is copied exactly) at `topo`.
void desenhar(QPainter &p, double k, const QRectF &caixa, const QStringList &linhas, const QFont &base);

// The report's XMP metadata: its title, the log's name and digest, the number
// printed (empty: none) and the history's record of the report.
QByteArray metadadosXmp(const QString &titulo, const RegistroDoRelatorio &registro, const QString &numero,
                        const historico::RegistroHistorico &historico);

} // namespace evidencia_pdf
