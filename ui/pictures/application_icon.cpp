#include "ui/pictures/application_icon.h"

#include "ui/pictures/bitmap_image.h"
#include "ui/pictures/embedded_data.h"

#include <QDirIterator>
#include <QPixmap>

namespace ui {

QIcon applicationIcon(const char* classicIconPath) {
    QIcon icon(QPixmap::fromImage(iconImage(embeddedBytes(classicIconPath))));
    QDirIterator drawings(QStringLiteral(":/icons"), QDir::Files);
    while (drawings.hasNext()) {
        icon.addFile(drawings.next());
    }
    return icon;
}

} // namespace ui
