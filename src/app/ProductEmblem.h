// The product's emblem: a building under a roof over a measuring rule. It is drawn
// rather than shipped; the about box, the splash window and the main window's icon
// show it.
#pragma once

#include <QPixmap>

// The emblem drawn at size x size pixels.
QPixmap productEmblem(int size);
