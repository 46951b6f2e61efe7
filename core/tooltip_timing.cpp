/*
 * Runs a tooltip through idle, resting and showing on times the caller supplies. PointerMoved,
 * Clicked and SetActive first call AdvanceTo, so a deadline already passed is settled under the
 * old state before the new event acts. StartResting does nothing for a null owner or an inactive
 * program.
 */
#include "core/tooltip_timing.h"

namespace core {

void TooltipTiming::PointerMoved(TipOwner owner, Milliseconds now) {
    AdvanceTo(now);
    if (owner == m_owner) {
        // Idle but not spent can follow a SetActive change, so the next move on the same control
        // starts a rest.
        if (m_phase == Phase::Resting || (m_phase == Phase::Idle && !m_spent)) {
            StartResting(now);
        }
        return;
    }
    const bool tipShowing = m_phase == Phase::Showing;
    m_owner = owner;
    m_spent = false;
    if (owner == nullptr || !m_active) {
        m_phase = Phase::Idle;
    } else if (tipShowing) {
        // Straight from one tip to the next: the user is already reading tips.
        m_phase = Phase::Showing;
        m_deadline = now + TooltipShownTime;
    } else {
        StartResting(now);
    }
}

void TooltipTiming::Clicked(Milliseconds now) {
    AdvanceTo(now);
    m_phase = Phase::Idle;
    m_spent = true;
}

void TooltipTiming::SetActive(bool active, Milliseconds now) {
    AdvanceTo(now);
    if (active != m_active) {
        m_active = active;
        m_phase = Phase::Idle;
    }
}

// One call makes at most one transition, and the shown time counts from `now`: a rest due at 500
// but reported at 700 shows the tip until 3200.
void TooltipTiming::AdvanceTo(Milliseconds now) {
    if (m_phase == Phase::Idle || now < m_deadline) {
        return;
    }
    if (m_phase == Phase::Resting) {
        m_phase = Phase::Showing;
        m_deadline = now + TooltipShownTime;
    } else {
        m_phase = Phase::Idle;
        m_spent = true;
    }
}

std::optional<Milliseconds> TooltipTiming::NextDeadline() const {
    if (m_phase == Phase::Idle) {
        return std::nullopt;
    }
    return m_deadline;
}

void TooltipTiming::StartResting(Milliseconds now) {
    if (m_owner != nullptr && m_active) {
        m_phase = Phase::Resting;
        m_deadline = now + TooltipRestTime;
    }
}

} // namespace core
