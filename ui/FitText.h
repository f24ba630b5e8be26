#pragma once
class QWidget;

// Fixed layouts are given in twips for the original window system's small font. Where a
// label's, button's or text box's text does not fit its box here, its font steps down (to 6
// points at most) until it does.
void fitTextToBox(QWidget* widget);
