#pragma once
// The evidence block at the foot of a report's second page: what produced
// the reading (workstation and equipment versions), the limits applied, when
// the reading ended, and the readings log with its SHA-256. It states that it
// is an integrity aid, not a signature.
#include "reports/anexos_relatorio.h"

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

} // namespace evidencia_pdf
