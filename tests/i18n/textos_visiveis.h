#pragma once
// Every text a technician can see or hear (through a screen reader) in the
// windows shown now: the texts of labels, buttons, fields' hints, lists and
// combo boxes, window titles, tooltips, accessible names and descriptions,
// and whatever a widget paints itself (chart axes, gauges, the diagram).
#include "regras_traducao.h"

#include <QList>
#include <QSet>
#include <QString>

class QWidget;

class VisibleTexts {
public:
    // Every visible widget of every shown window, each text under
    // "<state> | <widget path>".
    void collect(const QString &state);
    // One widget and its children, shown or not (the carousel's cards
    // outside the view).
    void collectTree(const QString &state, QWidget *root);
    // A document's text (a written report, read back), line by line.
    void addDocument(const QString &state, const QString &text);

    const QList<SeenText> &texts() const { return m_texts; }
    // How many distinct texts were seen.
    int distinctTexts() const;

private:
    void collectWidget(const QString &state, QWidget *w);
    void add(const QString &state, const QString &where, const QString &text);

    QList<SeenText> m_texts;
    QSet<QString> m_told;
};

// The objectNames (or class names) of a widget and its named ancestors:
// "TelaTesteSonda > painelVeredito > QPushButton".
QString widgetPath(const QWidget *w);

// A PDF's text with its layout kept (table cells apart), through pdftotext.
QString pdfTextWithLayout(const QString &path);
