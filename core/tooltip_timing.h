#pragma once

#include <chrono>
#include <optional>

// When a control's tooltip shows and when it goes, free of any toolkit. The window reports where
// the pointer is, clicks and whether the program is active, each with the time it happened;
// time passing is reported the same way. Nothing here waits: the caller asks for the next moment
// something is due and reports the time again then.
namespace core {

// Milliseconds on any clock that only moves forward.
using Milliseconds = std::chrono::milliseconds;

// How long the pointer rests on a control before its tip shows, and how long the tip stays.
inline constexpr Milliseconds TooltipRestTime{500};
inline constexpr Milliseconds TooltipShownTime{2500};

// The control whose tip applies under the pointer: any identity the caller picks, compared and
// never followed. Null stands for a place without a tip.
using TipOwner = const void*;

class TooltipTiming {
public:
    // The pointer moved and is now over `owner`. Over a new control with a tip, that tip shows
    // at once while another tip is showing, otherwise once the pointer has rested there; over a
    // place without a tip, a showing tip goes at once. A move over the same control starts its
    // rest again, and leaves a showing tip alone.
    void PointerMoved(TipOwner owner, Milliseconds now);
    // A mouse button went down: the tip goes, or does not come, and the control under the
    // pointer shows no tip again until the pointer has been somewhere else.
    void Clicked(Milliseconds now);
    // The program became the active application or stopped being it. While it is not, no tip
    // shows; once it is again, the pointer has to move and rest before one does.
    void SetActive(bool active, Milliseconds now);
    // Time has passed: shows a tip whose rest is over, hides one whose time is up. A tip that ran
    // out of time does not come back until the pointer has been somewhere else.
    void AdvanceTo(Milliseconds now);

    // The control whose tip is showing, null when none is.
    TipOwner Shown() const { return m_phase == Phase::Showing ? m_owner : nullptr; }
    // When AdvanceTo has something to do next; nothing while nothing is pending.
    std::optional<Milliseconds> NextDeadline() const;

private:
    enum class Phase { Idle, Resting, Showing };

    void StartResting(Milliseconds now);

    TipOwner m_owner = nullptr;
    Phase m_phase = Phase::Idle;
    Milliseconds m_deadline{0};
    bool m_active = true;
    // The tip of the control under the pointer ran out or was clicked away: moving on the same
    // control brings it back no more, as on the classic desktop, until the pointer has been
    // over something else (PointerMoved with another owner clears it).
    bool m_spent = false;
};

} // namespace core
