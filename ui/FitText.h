#pragma once
// Fixed layouts are given in twips for the original window system's small font. Where a label's,
// button's or text box's text does not fit its box here, its font steps down in half points (to
// 6 points at most) until it does. Texts that stand together as a group step down together, so
// no caption of a group is smaller than its neighbours.
#include <QList>
#include <QMap>
#include <QString>

class QFont;
class QWidget;

// The dynamic property that names the group a fitted widget belongs to.
inline constexpr char kFitTextGroupProperty[] = "fitTextGroup";

// True when the widget's text, and a check or option box's indicator, lies wholly inside its box
// in the given font (in its own font when none is given). A widget without text fits.
bool textFitsBox(const QWidget* widget, const QFont& font);
bool textFitsBox(const QWidget* widget);

// The largest size, from the widget's own down to 6 points in half points, at which its text fits.
double fittingPointSize(const QWidget* widget);

// Gives every widget of the group one size: the largest at which all of them fit (their own size
// when they all fit already). Each is marked with the group's name in kFitTextGroupProperty. A
// check or option box smaller than its indicator first grows around its centre. Returns the size.
double fitTextGroup(const QString& name, const QList<QWidget*>& widgets);

// One widget on its own, as a group of one that is not marked.
void fitTextToBox(QWidget* widget);

// The marked groups under a window, by name, each in the order of the window's children: what a
// check of a shown window reads (every member one size, every member textFitsBox).
QMap<QString, QList<QWidget*>> fitTextGroups(const QWidget* window);
