#pragma once

// Every program of the desktop session can call the window's accessibility objects, and Qt 6.4's
// AT-SPI bridge trusts what it is sent: it reads arguments by position whether or not they came,
// so a call with missing or mistyped arguments ends the program; it stretches text to any length
// asked; it reads a value from past the end of `Value.SetCurrentValue`'s arguments; it gathers a
// range's extents one offset at a time. Once the bridge is up, a guard in front of it admits only
// the calls the bridge serves, each with the arguments its interface advertises (an error reply
// for any other), and answers itself the few it cannot answer safely. The logging category
// "balancier.accessibility" says so when the bridge is not where the guard expects it.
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
