/*
 * Builds, measures and paints the evidence block, and assembles the report's XMP metadata. linhas
 * turns the evidence into printable lines. altura and desenhar both measure each line with
 * alturaDaLinha at the same inner width, so the height reserved for the block matches what is
 * painted. Sizes are kept in points and multiplied by k only when measuring or drawing on the
 * device.
 */
#include "reports/evidencia_pdf.h"

#include "comum/evidencia_registro.h"
#include "historico/registro_pdf.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace evidencia_pdf {

namespace {

// Point size used for every line of the block.
constexpr double kFonte = 7.5;
// Padding in points between the frame and the text, on every side.
constexpr double kPad = 4;

QFont fonteTexto(const QFont &base, bool negrito)
{
    QFont f = base;
    f.setPointSizeF(kFonte);
    f.setBold(negrito);
    return f;
}

QFont fonteDigesto(const QFont &base)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The hinting of the base font is carried over, so the fixed-width line is rendered the same
    // way as the other lines.
    f.setHintingPreference(base.hintingPreference());
    f.setPointSizeF(kFonte);
    return f;
}

// The heading is bold and the digest fixed-width; the rest plain.
QFont fonteDaLinha(const QFont &base, int i, int n)
{
    if (i == n - 1)
        return fonteDigesto(base);
    return fonteTexto(base, i == 0);
}

// Height in points of line i wrapped to `largura` points.
double alturaDaLinha(const QStringList &linhas, int i, const QFont &base, QPaintDevice *d, double k, double largura)
{
    const QFontMetricsF fm(fonteDaLinha(base, i, int(linhas.size())), d);
    // Measured in device units, the width times k with a practically unbounded height, then
    // divided by k back to points. The max keeps an empty line one line tall.
    const QRectF r = fm.boundingRect(QRectF(0, 0, largura * k, 1e7), Qt::TextWordWrap, linhas[i]);
    return std::max(r.height(), fm.height()) / k;
}

QString ouTraco(const QString &t)
{
    return t.trimmed().isEmpty() ? QStringLiteral("-") : t;
}

} // namespace

QStringList linhas(const EvidenciaRelatorio &e, const std::function<QString(const QString &)> &texto)
{
    QStringList l;
    l << texto(QStringLiteral("evidencia"));
    l << texto(QStringLiteral("versaoestacao")) + QLatin1Char(' ') + QStringLiteral("Ombrelux ") + ouTraco(e.versaoEstacao)
             + QStringLiteral("   ")
             + texto(QStringLiteral("equipamentoevid"))
                   .arg(ouTraco(e.serialEquip), ouTraco(e.versaoHardware), ouTraco(e.versaoSoftware));
    const QDateTime fim = e.fimLeitura;
    QString quando = QStringLiteral("-");
    if (fim.isValid()) {
        // The offset is in seconds. For example, -10800 gives "-", then 10800 / 3600 = 3 and 10800
        // % 3600 / 60 = 0, printed as "03:00".
        const int off = fim.offsetFromUtc();
        quando = fim.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" UTC")
            + (off < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            + QStringLiteral("%1:%2").arg(std::abs(off) / 3600, 2, 10, QLatin1Char('0')).arg(std::abs(off) % 3600 / 60, 2, 10, QLatin1Char('0'));
    }
    const QString limites = texto(e.semLimites ? QStringLiteral("semlimites") : QStringLiteral("limitesaplicados"));
    l << limites + QStringLiteral("   ") + texto(QStringLiteral("fimleitura"))
             + QLatin1Char(' ') + quando;
    const RegistroDoRelatorio &r = e.registro;
    QString registro = texto(QStringLiteral("registroleituras")) + QStringLiteral(": ");
    // There are three cases. Without a file name the log is reported as absent. A lost log shows
    // its name and the lost marker. Otherwise the name is shown, followed by the incomplete marker
    // unless the log is complete.
    if (r.nomeArquivo.isEmpty())
        registro += texto(QStringLiteral("semregistro"));
    else if (r.perdido)
        registro += r.nomeArquivo + QLatin1Char(' ') + texto(QStringLiteral("registroperdido"));
    else
        registro += r.nomeArquivo + (r.completo ? QString() : QLatin1Char(' ') + texto(QStringLiteral("registroincompleto")));
    l << registro;
    l << QStringLiteral("SHA-256: ") + (r.sha256.isEmpty() ? QStringLiteral("-") : r.sha256);
    return l;
}

double altura(const QStringList &linhas, const QFont &base, QPaintDevice *d, double k, double largura)
{
    // Padding above and below, plus each line measured at the width minus the side padding, the
    // same width desenhar uses.
    double h = 2 * kPad;
    for (int i = 0; i < linhas.size(); ++i)
        h += alturaDaLinha(linhas, i, base, d, k, largura - 2 * kPad);
    return h;
}

void desenhar(QPainter &p, double k, const QRectF &caixa, const QStringList &linhas, const QFont &base)
{
    p.save();
    p.setPen(QPen(QColor(120, 120, 120), 0.5 * k));
    // White with alpha 215 of 255, so the watermark shows faintly behind the text.
    p.setBrush(QColor(255, 255, 255, 215));
    // The box comes in points and is scaled by k to device units, like every coordinate drawn
    // here.
    p.drawRect(QRectF(caixa.x() * k, caixa.y() * k, caixa.width() * k, caixa.height() * k));
    double y = caixa.top() + kPad;
    const double larg = caixa.width() - 2 * kPad;
    for (int i = 0; i < linhas.size(); ++i) {
        const double h = alturaDaLinha(linhas, i, base, p.device(), k, larg);
        p.setFont(fonteDaLinha(base, i, int(linhas.size())));
        p.setPen(Qt::black);
        p.drawText(QRectF((caixa.left() + kPad) * k, y * k, larg * k, h * k), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   linhas[i]);
        y += h;
    }
    p.restore();
}

QByteArray metadadosXmp(const QString &titulo, const RegistroDoRelatorio &registro, const QString &numero,
                        const historico::RegistroHistorico &registroHistorico)
{
    const QByteArray pacote = ombrelux::evidencia::pacoteXmp(titulo, registro.nomeArquivo, registro.sha256, numero);
    // The history element is added only when the history's record has an id; otherwise the package
    // goes out as built.
    return registroHistorico.id.isEmpty() ? pacote : historico::comElementoXmp(pacote, registroHistorico);
}

} // namespace evidencia_pdf
