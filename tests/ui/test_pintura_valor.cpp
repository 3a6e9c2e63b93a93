// A live value label drawn from the texts it already laid out: it looks as
// QLabel draws it, keeps a bounded set of texts, lays them out again in a new
// font, and leaves to QLabel whatever QLabel draws differently.
#include "ui/largura_reservada.h"
#include "ui/pintura_valor.h"
#include "ui/textos_guardados.h"

#include <QImage>
#include <functional>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Converts every grab to ARGB32, so operator== compares two renderings pixel by pixel in one
// format.
QImage desenho(QLabel &l)
{
    return l.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The same label twice, one drawn by QLabel and one from its kept texts.
struct Par {
    QLabel qt;
    QLabel nosso;
    // Both labels get the same font, alignment, text, 160×48 size and green text colour, and only
    // nosso gets PinturaValor. Any pixel difference between them can therefore come only from how
    // nosso is painted.
    Par(const QString &texto, Qt::Alignment alinhamento, int pontos, bool negrito)
    {
        for (QLabel *l : {&qt, &nosso}) {
            QFont f = l->font();
            f.setPointSize(pontos);
            f.setBold(negrito);
            l->setFont(f);
            l->setAlignment(alinhamento);
            l->setText(texto);
            l->resize(160, 48);
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, QColor(0x2E, 0x7D, 0x32));
            l->setPalette(p);
        }
        // Installed last, after the text, font and palette are already set.
        PinturaValor::instalar(&nosso);
    }
};

struct Caso {
    const char *texto;
    Qt::Alignment alinhamento;
    int pontos;
    bool negrito;
};

class PinturaIgual : public ::testing::TestWithParam<Caso> {};

} // namespace

TEST_P(PinturaIgual, LooksAsQLabelDrawsIt)
{
    const Caso c = GetParam();
    Par par(QString::fromUtf8(c.texto), c.alinhamento, c.pontos, c.negrito);
    // Checked first: when pintaAqui is false, QLabel paints nosso itself and the image comparison
    // below would prove nothing.
    ASSERT_TRUE(PinturaValor::de(&par.nosso)->pintaAqui());
    const QImage a = desenho(par.qt);
    desenho(par.nosso); // shown once: QLabel paints it
    // A single showing keeps nothing. A text is kept only once it is shown a second time.
    EXPECT_EQ(PinturaValor::de(&par.nosso)->textosGuardados(), 0);
    const QImage b = desenho(par.nosso); // it came back: drawn from the kept text
    ASSERT_EQ(a.size(), b.size());
    // On a mismatch, both images are saved under /tmp for inspection before the check fails.
    if (a != b) {
        a.save(QStringLiteral("/tmp/pv_qt.png"));
        b.save(QStringLiteral("/tmp/pv_nosso.png"));
    }
    EXPECT_TRUE(a == b) << c.texto;
    EXPECT_EQ(PinturaValor::de(&par.nosso)->textosGuardados(), 1);
}

// The cases span every vertical and horizontal alignment, sizes from 9 to 26 points, bold and
// regular weights, and non-ASCII text such as °, µ and ç.
INSTANTIATE_TEST_SUITE_P(
    Alinhamentos, PinturaIgual,
    ::testing::Values(Caso{"901.5", Qt::AlignRight | Qt::AlignVCenter, 18, true},
                      Caso{"12 ppm", Qt::AlignLeft | Qt::AlignVCenter, 14, false},
                      Caso{"-", Qt::AlignCenter, 22, true}, Caso{"380 °C", Qt::AlignLeft | Qt::AlignTop, 11, false},
                      Caso{"Aprovação 97,5 %", Qt::AlignRight | Qt::AlignBottom, 12, false},
                      Caso{"1234.5", Qt::AlignRight | Qt::AlignVCenter, 9, false},
                      Caso{"0.35 µA", Qt::AlignLeft | Qt::AlignVCenter, 15, true},
                      Caso{"88 %", Qt::AlignHCenter | Qt::AlignVCenter, 17, false},
                      Caso{"-40.0", Qt::AlignRight | Qt::AlignVCenter, 20, false},
                      Caso{"7", Qt::AlignLeft | Qt::AlignVCenter, 26, true}));

TEST(PinturaValor, KeepsTheTextsThatComeBackBoundedAndLaysThemOutAgainInANewFont)
{
    QLabel l;
    l.resize(120, 40);
    PinturaValor *p = PinturaValor::instalar(&l);
    EXPECT_EQ(PinturaValor::instalar(&l), p); // once per label
    // One showing means setting the text and grabbing. The grab paints the label without it ever
    // being shown in a window.
    const auto mostrar = [&](const QString &texto) {
        l.setText(texto);
        l.grab();
    };
    // A steady reading: three values coming back keep three texts.
    for (int volta = 0; volta < 5; ++volta)
        for (const char *v : {"12", "13", "14"})
            mostrar(QString::fromLatin1(v));
    // Fifteen showings of three texts: each text came back, so all three are kept.
    EXPECT_EQ(p->textosGuardados(), 3);
    // Values that never come back lay nothing out.
    for (int i = 0; i < 3 * PinturaValor::guardados; ++i)
        mostrar(QString::number(100 + i));
    // Each of these 3 × guardados texts is shown once, so nothing is added and the count stays at
    // 3.
    EXPECT_EQ(p->textosGuardados(), 3);
    // Many values coming back keep only the latest ones.
    for (int i = 0; i < PinturaValor::guardados + 6; ++i)
        for (int volta = 0; volta < 2; ++volta)
            mostrar(QString::number(500 + i));
    // guardados + 6 texts each shown twice leave the count capped at guardados.
    EXPECT_EQ(p->textosGuardados(), PinturaValor::guardados);
    QFont f = l.font();
    f.setPointSize(f.pointSize() + 6);
    l.setFont(f);
    // Changing the font empties the store, because every kept layout belongs to the old font.
    EXPECT_EQ(p->textosGuardados(), 0);
    mostrar(QStringLiteral("12"));
    // After the font change, "12" must be shown twice again before it is kept.
    mostrar(QStringLiteral("12"));
    EXPECT_EQ(p->textosGuardados(), 1);
    QLabel referencia;
    referencia.setFont(f);
    referencia.resize(l.size());
    referencia.setText(l.text());
    // A label drawn from a text laid out in the new font must match a plain QLabel with the same
    // font, size and text.
    EXPECT_TRUE(desenho(referencia) == desenho(l));
}

TEST(PinturaValor, LeavesToQLabelWhatQLabelDrawsDifferently)
{
    // Each case turns on one feature after installation: rich text, word wrap, margin, indent, a
    // frame, a line break, stylesheet padding or a pixmap. Each must switch pintaAqui off.
    const std::function<void(QLabel &)> casos[] = {
        [](QLabel &l) { l.setText(QStringLiteral("<b>12</b>")); },
        [](QLabel &l) { l.setWordWrap(true); },
        [](QLabel &l) { l.setMargin(3); },
        [](QLabel &l) { l.setIndent(4); },
        [](QLabel &l) { l.setFrameShape(QFrame::Box); },
        [](QLabel &l) { l.setText(QStringLiteral("12\n13")); },
        [](QLabel &l) { l.setStyleSheet(QStringLiteral("QLabel { padding: 2px; }")); },
        [](QLabel &l) { l.setPixmap(QPixmap(8, 8)); },
    };
    // Counts from 1, so a failure names its case.
    int caso = 0;
    for (const auto &mudar : casos) {
        ++caso;
        QLabel l(QStringLiteral("12"));
        PinturaValor *p = PinturaValor::instalar(&l);
        ASSERT_TRUE(p->pintaAqui());
        mudar(l);
        // Polishing applies the stylesheet case before pintaAqui is read.
        l.ensurePolished();
        EXPECT_FALSE(p->pintaAqui()) << "case " << caso;
    }
}

TEST(PinturaValor, EveryReservedValueLabelIsPaintedFromItsKeptTexts)
{
    QLabel l(QStringLiteral("-"));
    LarguraReservada::reservar(&l);
    // There is no instalar call here: reservar must have installed PinturaValor on its own.
    ASSERT_NE(PinturaValor::de(&l), nullptr);
}

// The same kept texts for any painter (a gauge's centre value): drawn where
// drawText draws them, from the second showing on.
TEST(TextosGuardados, DrawsWhereDrawTextDrawsFromTheSecondShowing)
{
    const struct {
        const char *texto;
        int alinhamento;
        int pixels;
    } casos[] = {{"274.7 °C", Qt::AlignCenter, 31}, {"-", Qt::AlignCenter, 18}, {"1200 °C", Qt::AlignLeft | Qt::AlignVCenter, 23},
                 {"88", Qt::AlignRight | Qt::AlignBottom, 40}};
    for (const auto &c : casos) {
        QFont fonte;
        fonte.setBold(true);
        fonte.setPixelSize(c.pixels);
        // The box sits at fractional coordinates, so drawing from kept texts must land on the same
        // sub-pixel positions that drawText uses.
        const QRectF caixa(10.5, 20.25, 180, 70);
        // Each drawing gets a fresh white 220×120 image with antialiasing, the same font and the
        // same pen, so only the drawing call differs.
        const auto pintar = [&](const std::function<void(QPainter &)> &desenho) {
            QImage img(220, 120, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::white);
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setFont(fonte);
            p.setPen(QColor(0x9C, 0x23, 0x17));
            desenho(p);
            return img;
        };
        const QString texto = QString::fromUtf8(c.texto);
        const QImage esperado = pintar([&](QPainter &p) { p.drawText(caixa, c.alinhamento, texto); });
        TextosGuardados textos;
        pintar([&](QPainter &p) { textos.desenhar(p, caixa, c.alinhamento, texto); });
        // First showing: the text is drawn, but nothing is kept yet.
        EXPECT_EQ(textos.quantos(), 0) << c.texto;
        const QImage guardado = pintar([&](QPainter &p) { textos.desenhar(p, caixa, c.alinhamento, texto); });
        EXPECT_EQ(textos.quantos(), 1) << c.texto;
        EXPECT_TRUE(guardado == esperado) << c.texto;
        fonte.setPixelSize(c.pixels + 2); // a new font forgets them
        textos.preparado(texto, fonte);
        EXPECT_EQ(textos.quantos(), 0) << c.texto;
    }
}
