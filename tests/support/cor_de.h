#pragma once
// The colour a widget's text is drawn in (labels and values set it through
// their palette).
#include <QColor>
#include <QPalette>
#include <QWidget>

inline QColor corDe(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}
