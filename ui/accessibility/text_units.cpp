/*
 * Finds the character, word or whole line next to an offset in an editor's text. textUnit() brings
 * the offset into the text once and hands it to the helper for the boundary asked; the helpers
 * rely on that and do not check it again. The words before and after are both searched from the
 * edges of the span wordAt() gives. Nothing is kept between calls.
 */
#include "ui/accessibility/text_units.h"

#include <algorithm>

namespace ui {

namespace {

// An index outside the text is in no word, which stops both loops of wordThrough() at the text's
// edges and lets callers ask about offset - 1 at 0.
bool inWord(QStringView text, int index) {
    return index >= 0 && index < text.size() && !text[index].isSpace();
}

// The word that `index` is in.
TextSpan wordThrough(QStringView text, int index) {
    // `index` must already be in a word: its own character is taken without a test.
    TextSpan word{index, index + 1};
    while (inWord(text, word.start - 1)) {
        --word.start;
    }
    while (inWord(text, word.end)) {
        ++word.end;
    }
    return word;
}

TextSpan wordAt(QStringView text, int offset) {
    if (inWord(text, offset)) {
        return wordThrough(text, offset);
    }
    // Just past a word's end counts as that word, as the caret after it does.
    if (inWord(text, offset - 1)) {
        return wordThrough(text, offset - 1);
    }
    // Between two spaces there is no word: offset 2 of "a  b" gives {2, 2}.
    return {offset, offset};
}

// In "ab cd", offset 4 is in {3, 5}; the search goes back from 2, over the space, to 1 and gives
// {0, 2}.
TextSpan wordBefore(QStringView text, int offset) {
    int index = wordAt(text, offset).start - 1;
    while (index >= 0 && !inWord(text, index)) {
        --index;
    }
    return index >= 0 ? wordThrough(text, index) : TextSpan{};
}

TextSpan wordAfter(QStringView text, int offset) {
    const auto length = static_cast<int>(text.size());
    int index = wordAt(text, offset).end;
    while (index < length && !inWord(text, index)) {
        ++index;
    }
    return index < length ? wordThrough(text, index) : TextSpan{length, length};
}

// With length 3 and offset 2: {1, 2} before, {2, 3} at, and the empty {3, 3} after.
TextSpan characterUnit(int offset, int length, TextSide side) {
    switch (side) {
    case TextSide::Before:
        return offset > 0 ? TextSpan{offset - 1, offset} : TextSpan{};
    case TextSide::At:
        return offset < length ? TextSpan{offset, offset + 1} : TextSpan{length, length};
    case TextSide::After:
        return offset + 1 < length ? TextSpan{offset + 1, offset + 2} : TextSpan{length, length};
    }
    return {};
}

TextSpan wordUnit(QStringView text, int offset, TextSide side) {
    switch (side) {
    case TextSide::Before:
        return wordBefore(text, offset);
    case TextSide::At:
        return wordAt(text, offset);
    case TextSide::After:
        return wordAfter(text, offset);
    }
    return {};
}

// Sentences, lines, paragraphs and the whole text are all the one line.
TextSpan lineUnit(int length, TextSide side) {
    switch (side) {
    case TextSide::Before:
        return {};
    case TextSide::At:
        return {0, length};
    case TextSide::After:
        return {length, length};
    }
    return {};
}

} // namespace

int clampOffset(qint64 offset, qsizetype length) {
    return static_cast<int>(std::clamp<qint64>(offset, 0, length));
}

TextSpan clampSpan(int start, int end, qsizetype length) {
    const int first = clampOffset(start, length);
    // -1 is tested before clamping, which would turn it into 0. Other negative ends do become 0: 3
    // to -2 gives {0, 3}.
    const int last = end == -1 ? static_cast<int>(length) : clampOffset(end, length);
    return {std::min(first, last), std::max(first, last)};
}

TextSpan textUnit(QStringView text, int offset, QAccessible::TextBoundaryType boundary,
                  TextSide side) {
    const int at = clampOffset(offset, text.size());
    const auto length = static_cast<int>(text.size());
    switch (boundary) {
    case QAccessible::CharBoundary:
        return characterUnit(at, length, side);
    case QAccessible::WordBoundary:
        return wordUnit(text, at, side);
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
    case QAccessible::NoBoundary:
        return lineUnit(length, side);
    }
    return lineUnit(length, side);
}

} // namespace ui
