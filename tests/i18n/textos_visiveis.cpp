/*
 * Gathers every text a person could see in the running widgets, tagging each with a state name and
 * a widget path, and keeps each place and text pair once. collect walks the visible top-level
 * windows and their visible descendants. collectTree reads a given subtree, and addDocument takes
 * the lines of a PDF's extracted text. A widget's texts come from its properties, its
 * accessibility interface, its item model and what it paints into a recording device.
 * pdfTextWithLayout runs the external pdftotext tool to extract that text.
 */
#include "textos_visiveis.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWidget>

namespace {

// A paint engine that draws nothing and keeps the text it is asked to draw.
class TextRecorder : public QPaintEngine {
public:
    // With every feature claimed, QPainter emulates nothing and passes text runs to drawTextItem
    // as text.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    // Records the text of each run in drawing order; all other drawing is dropped.
    void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
    QStringList texts;
};

class TextDevice : public QPaintDevice {
public:
    explicit TextDevice(QSize size) : m_size(size) {}
    // paintEngine() is const yet must hand out an engine that records, which is why m_engine is
    // mutable.
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QStringList texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        // Millimetres at 96 dots per inch: 960 pixels give 254 mm, which is ten inches.
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize m_size;
    mutable TextRecorder m_engine;
};

// What the widget paints itself, its children left out.
QStringList paintedTexts(QWidget *w)
{
    // A zero-sized widget is not rendered, so it gives no texts.
    if (w->width() <= 0 || w->height() <= 0)
        return {};
    TextDevice device(w->size());
    // An empty region renders the whole widget. Flags without DrawChildren leave the children out,
    // so each child's painted texts are recorded only from its own collectWidget call.
    w->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return device.texts();
}

QString plain(const QString &text, Qt::TextFormat format)
{
    // RichText, or AutoText that looks rich, goes through HTML to plain text, so markup tags are
    // never checked as words.
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

// Takes the display, tooltip and accessible texts of each cell, and descends into children only
// from column 0. The budget is shared through the recursion and drops by one per cell, so a 100 by
// 40 table stops after 75 rows.
void modelTexts(const QAbstractItemModel *m, const QModelIndex &parent, QStringList &out, int &budget)
{
    for (int r = 0; r < m->rowCount(parent) && budget > 0; ++r)
        for (int c = 0; c < m->columnCount(parent) && budget > 0; ++c, --budget) {
            const QModelIndex i = m->index(r, c, parent);
            out << i.data(Qt::DisplayRole).toString() << i.data(Qt::ToolTipRole).toString()
                << i.data(Qt::AccessibleTextRole).toString();
            if (c == 0 && m->hasChildren(i))
                modelTexts(m, i, out, budget);
        }
}

} // namespace

QString widgetPath(const QWidget *w)
{
    QStringList names;
    // The widget contributes "name:Class", or only its class when it has no name. Each parent
    // contributes its name if it has one not starting with "qt_", or its class if it is a window,
    // and any other parent is skipped. At most four parts are kept, so a label "titulo" in an
    // unnamed QDialog gives "QDialog > titulo:QLabel".
    names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                        : w->objectName() + QLatin1Char(':')
                                              + QString::fromLatin1(w->metaObject()->className()));
    for (const QWidget *p = w->parentWidget(); p && names.size() < 4; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            names.prepend(p->objectName());
        else if (p->isWindow())
            names.prepend(QString::fromLatin1(p->metaObject()->className()));
    return names.join(QStringLiteral(" > "));
}

void VisibleTexts::add(const QString &state, const QString &where, const QString &text)
{
    // Blank texts, including the empty strings the collectors add, are dropped here.
    if (text.trimmed().isEmpty())
        return;
    const QString place = state + QStringLiteral(" | ") + where;
    // QChar(1) joins place and text into one id, so each pair is kept once, in first-seen order.
    const QString id = place + QChar(1) + text;
    if (m_told.contains(id))
        return;
    m_told.insert(id);
    m_texts.append({place, text});
}

int VisibleTexts::distinctTexts() const
{
    QSet<QString> t;
    for (const SeenText &s : m_texts)
        t.insert(s.text);
    return int(t.size());
}

void VisibleTexts::collectWidget(const QString &state, QWidget *w)
{
    const QString where = widgetPath(w);
    QStringList t;
    // Only a window's title is shown on screen, so a child's windowTitle is not read.
    if (w->isWindow())
        t << w->windowTitle();
    t << w->toolTip() << w->accessibleName() << w->accessibleDescription();
    if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w))
        t << a->text(QAccessible::Name) << a->text(QAccessible::Description);
    if (auto *l = qobject_cast<QLabel *>(w))
        t << plain(l->text(), l->textFormat());
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        t << b->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        t << e->placeholderText() << e->text();
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        t << e->placeholderText() << e->toPlainText();
    if (auto *e = qobject_cast<QTextEdit *>(w))
        t << e->placeholderText() << e->toPlainText();
    // Every item of a combo box is read, not only the current one.
    if (auto *c = qobject_cast<QComboBox *>(w))
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
    if (auto *g = qobject_cast<QGroupBox *>(w))
        t << g->title();
    if (auto *tabs = qobject_cast<QTabBar *>(w))
        for (int i = 0; i < tabs->count(); ++i)
            t << tabs->tabText(i) << tabs->tabToolTip(i);
    if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model()) {
        int budget = 3000;
        modelTexts(v->model(), v->rootIndex(), t, budget);
    }
    // Painted texts catch what a widget draws in its own paint code, which its properties do not
    // hold.
    t << paintedTexts(w);
    for (const QString &s : t)
        add(state, where, s);
}

void VisibleTexts::collect(const QString &state)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // isVisible is false when the widget or any ancestor is hidden, so widgets in hidden pages
        // are skipped.
        if (!top->isVisible())
            continue;
        collectWidget(state, top);
        for (QWidget *w : top->findChildren<QWidget *>())
            if (w->isVisible())
                collectWidget(state, w);
    }
}

void VisibleTexts::collectTree(const QString &state, QWidget *root)
{
    // Unlike collect, this takes every descendant whether it is visible or not.
    collectWidget(state, root);
    for (QWidget *w : root->findChildren<QWidget *>())
        collectWidget(state, w);
}

void VisibleTexts::addDocument(const QString &state, const QString &text)
{
    // Each line is trimmed of the layout's outer padding while its inner column gaps stay for
    // phrases() to split. Blank lines are dropped by add.
    for (const QString &line : text.split(QLatin1Char('\n')))
        add(state, QStringLiteral("PDF"), line.trimmed());
}

QString pdfTextWithLayout(const QString &path)
{
    QProcess pdftotext;
    // -layout keeps columns apart with runs of spaces, and "-" sends the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // When the tool fails to start, errors, or runs past 20 seconds, the result is an empty string
    // and so no PDF lines.
    if (!pdftotext.waitForFinished(20000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
