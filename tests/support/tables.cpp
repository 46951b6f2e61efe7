#include "tests/support/tables.h"

#include <QFile>

namespace support {

QByteArray tableFile(const char* name) {
    QFile file(QStringLiteral(BALANCIER_TEST_TABLES "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // A table that cannot be read would leave its tests without a case, passing.
        qFatal("%s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
    }
    return file.readAll();
}

QList<QStringList> tabSeparatedRows(const char* name) {
    QList<QStringList> rows;
    for (const QByteArray& line : tableFile(name).split('\n')) {
        if (!line.trimmed().isEmpty() && !line.startsWith('#')) {
            rows.append(QString::fromUtf8(line).split(u'\t'));
        }
    }
    return rows;
}

} // namespace support
