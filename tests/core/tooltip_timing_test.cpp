#include "core/tooltip_timing.h"
#include "tests/support/tooltip_rules.h"

#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace support {

// How GoogleTest names a rule in its messages.
void PrintTo(const TooltipRule& rule, std::ostream* out) {
    *out << rule.name;
}

} // namespace support

namespace {

using support::Over;
using support::TipEvent;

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

class TooltipTimingTest : public testing::TestWithParam<support::TooltipRule> {};

// Each step is reported as it happens; time passing is reported only where the rule waits, so a
// move reported late has to catch up by itself.
TEST_P(TooltipTimingTest, ShowsAndHidesOnTime) {
    core::TooltipTiming timing;
    const std::vector<support::TipStep>& steps = GetParam().steps;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const support::TipStep& step = steps[index];
        const core::Milliseconds at{step.atMs};
        switch (step.event) {
        case TipEvent::Move:
            timing.PointerMoved(OwnerOf(step.over), at);
            break;
        case TipEvent::Click:
            timing.Clicked(at);
            break;
        case TipEvent::Deactivate:
        case TipEvent::Activate:
            timing.SetActive(step.event == TipEvent::Activate, at);
            break;
        case TipEvent::Wait:
            timing.AdvanceTo(at);
            break;
        }
        EXPECT_EQ(timing.Shown(), OwnerOf(step.shown)) << "after step " << index;
    }
    const std::optional<core::Milliseconds> deadline = timing.NextDeadline();
    EXPECT_EQ(deadline ? std::optional<int>(static_cast<int>(deadline->count())) : std::nullopt,
              GetParam().nextDeadlineMs);
}

INSTANTIATE_TEST_SUITE_P(Rules, TooltipTimingTest, testing::ValuesIn(support::TooltipRules),
                         [](const testing::TestParamInfo<support::TooltipRule>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

} // namespace
