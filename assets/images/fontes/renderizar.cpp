// Renders the image sources of this folder (SVG) to the PNG/JPEG assets, and
// the procedure documents' HTML to PDF. Run once after changing a source:
//   g++ -std=c++20 -fPIC renderizar.cpp -o /tmp/renderizar $(pkg-config --cflags --libs Qt6Widgets Qt6Svg)
//   QT_QPA_PLATFORM=offscreen /tmp/renderizar svg <in.svg> <out.png|jpg> <width> <height>
//   QT_QPA_PLATFORM=offscreen /tmp/renderizar pdf <in.html> <out.pdf>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 6 && a[1] == QLatin1String("svg")) {
        QSvgRenderer svg(a[2]);
        if (!svg.isValid())
            return 1;
        const bool jpeg = a[3].endsWith(QLatin1String(".jpg"));
        QImage img(a[4].toInt(), a[5].toInt(), jpeg ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        img.fill(jpeg ? Qt::white : Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
        p.end();
        return img.save(a[3], nullptr, jpeg ? 92 : -1) ? 0 : 1;
    }
    if (a.size() >= 4 && a[1] == QLatin1String("pdf")) {
        QFile f(a[2]);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        QTextDocument doc;
        doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        doc.setHtml(QString::fromUtf8(f.readAll()));
        QPdfWriter pdf(a[3]);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
        pdf.setCreator(QStringLiteral("Talvoran"));
        doc.print(&pdf);
        return 0;
    }
    std::fputs("usage: renderizar svg <in> <out> <w> <h> | pdf <in.html> <out.pdf>\n", stderr);
    return 2;
}
