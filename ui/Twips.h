#pragma once
// Layout numbers are twips: 1440 per inch, converted with the screen's logical DPI
// (15 twips a pixel at 96 DPI). Without a screen 96 DPI is assumed.
int twipsPerPixelX();
int twipsPerPixelY();
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);

class QWidget;
// Gives a control a new size in twips where it stands; a size below zero becomes zero.
void setSizeTwips(QWidget* widget, int widthTwips, int heightTwips);
