#pragma once

#include <QByteArrayView>
#include <QResource>

namespace ui {

// Bytes embedded in the executable, read where they lie; empty when nothing is at `path`.
inline QByteArrayView embeddedBytes(const char* path) {
    const QResource resource(QString::fromLatin1(path));
    return {reinterpret_cast<const char*>(resource.data()), resource.size()};
}

} // namespace ui
