#pragma once

#include <QAccessible>
#include <QStringView>

// The editors' text as an assistive tool walks it: one short line, read by characters, words
// (runs of characters other than spaces) or as a whole for every larger unit. Each answer is
// worked out in one pass over the text, whatever offset is asked, so no query can keep the window
// from answering.
namespace ui {

struct TextSpan {
    int start = 0;
    int end = 0;

    bool operator==(const TextSpan&) const = default;
};

enum class TextSide { Before, At, After };

// `offset` brought into 0..length.
int clampOffset(qint64 offset, qsizetype length);

// The characters from `start` to `end` brought into 0..length; an `end` of -1 means the end of
// the text, and a span given backwards is read forwards.
TextSpan clampSpan(int start, int end, qsizetype length);

// The unit of `boundary` before, at or after `offset` (brought into the text first). An empty
// span at 0 or at the end says that there is none.
TextSpan textUnit(QStringView text, int offset, QAccessible::TextBoundaryType boundary,
                  TextSide side);

} // namespace ui
