#pragma once

// Qt's AT-SPI bridge answers two text queries in ways that let any assistive tool stall the
// window: the extents of a range are gathered one offset at a time (and an end of the largest
// offset never ends), and bounded ranges are answered with a type the bridge cannot send, so the
// caller waits until its own timeout. Once the bridge is up, a guard in front of it answers these
// two at once and hands every other message on unchanged.
#include <QAccessible>

namespace ui {

// While it lives, puts the guard in front of the bridge whenever accessibility comes on.
class AssistiveQueryGuard : public QAccessible::ActivationObserver {
public:
    AssistiveQueryGuard();
    ~AssistiveQueryGuard() override;
    AssistiveQueryGuard(const AssistiveQueryGuard&) = delete;
    AssistiveQueryGuard& operator=(const AssistiveQueryGuard&) = delete;

    void accessibilityActiveChanged(bool active) override;
};

} // namespace ui
