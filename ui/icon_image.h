#pragma once

#include <QByteArrayView>
#include <QImage>

namespace ui {

// The first image of an icon file holding 24-bit colour with a 1-bit mask, as an ARGB image
// whose masked pixels are transparent. Null when the data is not such an icon.
//
// Qt's own icon reader drops the mask of true-colour icons, which would put a black square
// around the round clock face; reading the two bitmaps here also spares loading a plugin at
// start-up.
QImage iconImage(QByteArrayView icon);

} // namespace ui
