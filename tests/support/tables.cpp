#include "tests/support/tables.h"

#include <QFile>

namespace support {

QByteArray tableFile(const char* name) {
    QFile file(QStringLiteral(BALANCIER_TEST_TABLES "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
