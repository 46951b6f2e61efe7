#include "core/tooltip_timing.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using core::Milliseconds;

// Where the pointer is: the two editors have tips, the panel strip between them has none.
enum class Over { Strip, Pouces, Lignes };

core::TipOwner OwnerOf(Over over) {
    static const int pouces = 0;
    static const int lignes = 0;
    switch (over) {
    case Over::Pouces:
        return &pouces;
    case Over::Lignes:
        return &lignes;
    case Over::Strip:
        break;
    }
    return nullptr;
}

enum class Action { Move, Click, Deactivate, Activate, Wait };

struct Step {
    Action action;
    int atMs;
    Over over = Over::Strip;
};

Step MoveTo(Over over, int atMs) {
    return {Action::Move, atMs, over};
}
Step Click(int atMs) {
    return {Action::Click, atMs};
}
Step Deactivate(int atMs) {
    return {Action::Deactivate, atMs};
}
Step Activate(int atMs) {
    return {Action::Activate, atMs};
}
Step WaitUntil(int atMs) {
    return {Action::Wait, atMs};
}

struct TimingCase {
    std::string name;
    std::vector<Step> steps;
    // The tip on screen after the last step (Strip: none), and when something is due next.
    Over shown;
    std::optional<int> nextDeadlineMs;
};

void PrintTo(const TimingCase& c, std::ostream* out) {
    *out << c.name;
}

const TimingCase TimingCases[] = {
    {"rest_short_of_500_ms_shows_nothing",
     {MoveTo(Over::Pouces, 0), WaitUntil(499)},
     Over::Strip,
     500},
    {"rest_of_500_ms_shows_the_tip", {MoveTo(Over::Pouces, 0), WaitUntil(500)}, Over::Pouces, 3000},
    {"a_move_on_the_same_control_starts_the_rest_again",
     {MoveTo(Over::Pouces, 0), MoveTo(Over::Pouces, 400), WaitUntil(899)},
     Over::Strip,
     900},
    {"a_move_reported_after_the_rest_finds_the_tip_showing",
     {MoveTo(Over::Pouces, 0), MoveTo(Over::Pouces, 600)},
     Over::Pouces,
     3100},
    {"moves_on_the_control_keep_the_tip_and_its_time",
     {MoveTo(Over::Pouces, 0), WaitUntil(500), MoveTo(Over::Pouces, 1000),
      MoveTo(Over::Pouces, 2999)},
     Over::Pouces,
     3000},
    {"the_tip_goes_after_2500_ms",
     {MoveTo(Over::Pouces, 0), WaitUntil(500), WaitUntil(3000)},
     Over::Strip,
     std::nullopt},
    {"a_tip_that_ran_out_stays_away_while_the_pointer_stays",
     {MoveTo(Over::Pouces, 0), WaitUntil(500), WaitUntil(3000), MoveTo(Over::Pouces, 3100),
      WaitUntil(9000)},
     Over::Strip,
     std::nullopt},
    {"back_from_elsewhere_the_tip_comes_again",
     {MoveTo(Over::Pouces, 0), WaitUntil(500), WaitUntil(3000), MoveTo(Over::Strip, 3100),
      MoveTo(Over::Pouces, 3200), WaitUntil(3700)},
     Over::Pouces,
     6200},
    {"onto_a_place_without_a_tip_the_tip_goes_at_once",
     {MoveTo(Over::Pouces, 0), WaitUntil(500), MoveTo(Over::Strip, 600)},
     Over::Strip,
     std::nullopt},
    {"straight_to_the_other_editor_while_a_tip_shows_needs_no_rest",
     {MoveTo(Over::Pouces, 0), WaitUntil(500), MoveTo(Over::Lignes, 600)},
     Over::Lignes,
     3100},
    {"to_the_other_editor_after_the_tip_ran_out_needs_the_full_rest",
     {MoveTo(Over::Pouces, 0), WaitUntil(500), WaitUntil(3000), MoveTo(Over::Lignes, 3100),
      WaitUntil(3599)},
     Over::Strip,
     3600},
    {"across_the_strip_to_the_other_editor_needs_the_full_rest",
     {MoveTo(Over::Pouces, 0), WaitUntil(500), MoveTo(Over::Strip, 600), MoveTo(Over::Lignes, 610),
      WaitUntil(1109)},
     Over::Strip,
     1110},
    {"resting_on_the_strip_counts_for_nothing",
     {MoveTo(Over::Pouces, 0), WaitUntil(500), MoveTo(Over::Strip, 600), WaitUntil(2100),
      MoveTo(Over::Lignes, 2100), WaitUntil(2599)},
     Over::Strip,
     2600},
    {"a_click_takes_the_tip_away_for_good",
     {MoveTo(Over::Pouces, 0), WaitUntil(500), Click(600), MoveTo(Over::Pouces, 700),
      WaitUntil(9000)},
     Over::Strip,
     std::nullopt},
    {"a_click_while_resting_cancels_the_tip",
     {MoveTo(Over::Pouces, 0), Click(300), WaitUntil(800)},
     Over::Strip,
     std::nullopt},
    {"no_tip_while_the_program_is_inactive",
     {Deactivate(0), MoveTo(Over::Pouces, 0), MoveTo(Over::Lignes, 100), WaitUntil(9000)},
     Over::Strip,
     std::nullopt},
    {"deactivation_takes_the_tip_away",
     {MoveTo(Over::Pouces, 0), WaitUntil(500), Deactivate(600)},
     Over::Strip,
     std::nullopt},
    {"after_reactivation_nothing_shows_before_a_move",
     {MoveTo(Over::Pouces, 0), WaitUntil(500), Deactivate(600), Activate(700), WaitUntil(9000)},
     Over::Strip,
     std::nullopt},
    {"after_reactivation_a_move_and_a_rest_show_the_tip",
     {MoveTo(Over::Pouces, 0), Deactivate(100), Activate(700), MoveTo(Over::Pouces, 800),
      WaitUntil(1300)},
     Over::Pouces,
     3800},
    {"a_repeated_activation_notice_keeps_the_tip",
     {MoveTo(Over::Pouces, 0), WaitUntil(500), Activate(600)},
     Over::Pouces,
     3000},
};

class TooltipTimingTest : public testing::TestWithParam<TimingCase> {};

TEST_P(TooltipTimingTest, ShowsAndHidesOnTime) {
    core::TooltipTiming timing;
    for (const Step& step : GetParam().steps) {
        const Milliseconds at{step.atMs};
        switch (step.action) {
        case Action::Move:
            timing.PointerMoved(OwnerOf(step.over), at);
            break;
        case Action::Click:
            timing.Clicked(at);
            break;
        case Action::Deactivate:
        case Action::Activate:
            timing.SetActive(step.action == Action::Activate, at);
            break;
        case Action::Wait:
            timing.AdvanceTo(at);
            break;
        }
    }
    EXPECT_EQ(timing.Shown(), OwnerOf(GetParam().shown));
    const std::optional<Milliseconds> deadline = timing.NextDeadline();
    EXPECT_EQ(deadline ? std::optional<int>(static_cast<int>(deadline->count())) : std::nullopt,
              GetParam().nextDeadlineMs);
}

INSTANTIATE_TEST_SUITE_P(Rules, TooltipTimingTest, testing::ValuesIn(TimingCases),
                         [](const testing::TestParamInfo<TimingCase>& info) {
                             return info.param.name;
                         });

} // namespace
