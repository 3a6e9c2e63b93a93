#pragma once
// A report's first page: the workshop at its head (logo, name, address, tax
// id), the glance at the test, the general data, the vehicle, the part's
// identification, its damage, the observations and the signature line.
#include <QImage>
#include <QString>
#include <QStringList>

struct ConteudoPdf;
namespace paginaPdf {
class Pagina;
}

namespace pagina1Pdf {

// The catalogue keys page 1 prints, for the report to take before drawing.
const QStringList &chaves();

// The workshop's logo, decoded at no more pixels than its place needs;
// a null image when the file does not read (the page then goes without).
QImage carregarLogotipo(const QString &caminho);

// Draws page 1 (frame and watermark included). Texts that would not fit
// wrap, long words included; the workshop's lines are cut short with "…";
// when the page is full the gaps close up first, then the observations take
// a smaller type, and only then are they cut to the room left.
void desenhar(paginaPdf::Pagina &pg, const ConteudoPdf &c, const QImage &marca, const QImage &logotipo);

} // namespace pagina1Pdf
