#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// Tables of expectations that tests in other languages read too (the end-to-end scripts, the
// assistive tool's checks), kept as files beside this one so that each is written once.
namespace support {

// The contents of the file `name` in tests/support. A file that cannot be read ends the test
// program.
QByteArray tableFile(const char* name);

// The rows of the tab-separated table `name` in tests/support, each a list of its fields; blank
// lines and lines starting with '#' are left out.
QList<QStringList> tabSeparatedRows(const char* name);

} // namespace support
