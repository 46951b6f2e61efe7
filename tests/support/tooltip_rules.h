#pragma once

#include <optional>
#include <vector>

// When the editors' tooltips show and go, step by step as a person meets them: written once for
// the timing's own test, which reports each step to it, and for the tooltip driver's, which plays
// the same steps with pointer events over two editors on a panel. No toolkit here, so that the
// core's test reads it too.
namespace support {

// Where the pointer is: over one of the two editors, which have tips, or over the strip of panel
// between them, which has none. For the tip on screen, Strip stands for no tip.
enum class Over { Strip, Pouces, Lignes };

// A move of the pointer, a mouse button going down where the pointer is, the program turning
// inactive or active, or time passing with nothing happening.
enum class TipEvent { Move, Click, Deactivate, Activate, Wait };

struct TipStep {
    TipEvent event;
    int atMs;   // from the start of the rule
    Over over;  // where the pointer moves to; Move only
    Over shown; // the tip on screen once the step is done
};

constexpr TipStep moveTo(Over over, int atMs, Over shown) {
    return {TipEvent::Move, atMs, over, shown};
}
constexpr TipStep clickAt(int atMs, Over shown) {
    return {TipEvent::Click, atMs, Over::Strip, shown};
}
constexpr TipStep deactivateAt(int atMs, Over shown) {
    return {TipEvent::Deactivate, atMs, Over::Strip, shown};
}
constexpr TipStep activateAt(int atMs, Over shown) {
    return {TipEvent::Activate, atMs, Over::Strip, shown};
}
constexpr TipStep waitUntil(int atMs, Over shown) {
    return {TipEvent::Wait, atMs, Over::Strip, shown};
}

struct TooltipRule {
    const char* name;
    std::vector<TipStep> steps;
    // When something is due next after the last step, from the start of the rule; none while
    // nothing is pending.
    std::optional<int> nextDeadlineMs;
};

// A rest of 500 ms shows a tip, which goes 2500 ms later.
inline const std::vector<TooltipRule> TooltipRules{
    {"rest short of 500 ms shows nothing",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(499, Over::Strip)},
     500},
    {"rest of 500 ms shows the tip",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(499, Over::Strip),
      waitUntil(500, Over::Pouces)},
     3000},
    {"a move on the same control starts the rest again",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(400, Over::Strip),
      moveTo(Over::Pouces, 400, Over::Strip), waitUntil(899, Over::Strip),
      waitUntil(900, Over::Pouces)},
     3400},
    {"a move reported after the rest finds the tip showing",
     {moveTo(Over::Pouces, 0, Over::Strip), moveTo(Over::Pouces, 600, Over::Pouces)},
     3100},
    {"moves on the control keep the tip and its time",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(500, Over::Pouces),
      moveTo(Over::Pouces, 1000, Over::Pouces), moveTo(Over::Pouces, 2999, Over::Pouces)},
     3000},
    {"the tip goes after 2500 ms",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(500, Over::Pouces),
      waitUntil(2999, Over::Pouces), waitUntil(3000, Over::Strip)},
     std::nullopt},
    {"a tip that ran out stays away while the pointer stays",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(500, Over::Pouces),
      waitUntil(3000, Over::Strip), moveTo(Over::Pouces, 3100, Over::Strip),
      waitUntil(9000, Over::Strip)},
     std::nullopt},
    {"back from elsewhere the tip comes again",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(500, Over::Pouces),
      waitUntil(3000, Over::Strip), moveTo(Over::Strip, 3100, Over::Strip),
      moveTo(Over::Pouces, 3200, Over::Strip), waitUntil(3700, Over::Pouces)},
     6200},
    {"onto a place without a tip the tip goes at once",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(500, Over::Pouces),
      moveTo(Over::Strip, 600, Over::Strip)},
     std::nullopt},
    {"straight to the other editor while a tip shows needs no rest",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(500, Over::Pouces),
      moveTo(Over::Lignes, 600, Over::Lignes)},
     3100},
    {"the other editor's tip, shown without a rest, stays its whole time",
     {moveTo(Over::Lignes, 0, Over::Strip), waitUntil(500, Over::Lignes),
      moveTo(Over::Pouces, 500, Over::Pouces), waitUntil(2999, Over::Pouces),
      waitUntil(3000, Over::Strip)},
     std::nullopt},
    {"to the other editor after the tip ran out needs the full rest",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(500, Over::Pouces),
      waitUntil(3000, Over::Strip), moveTo(Over::Lignes, 3100, Over::Strip),
      waitUntil(3599, Over::Strip)},
     3600},
    {"across the strip to the other editor needs the full rest",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(500, Over::Pouces),
      moveTo(Over::Strip, 600, Over::Strip), moveTo(Over::Lignes, 610, Over::Strip),
      waitUntil(1109, Over::Strip), waitUntil(1110, Over::Lignes)},
     3610},
    {"resting on the strip counts for nothing",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(500, Over::Pouces),
      moveTo(Over::Strip, 600, Over::Strip), waitUntil(2100, Over::Strip),
      moveTo(Over::Lignes, 2100, Over::Strip), waitUntil(2599, Over::Strip)},
     2600},
    {"after a tip ran out and a rest on the strip, the other editor rests too",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(500, Over::Pouces),
      waitUntil(3000, Over::Strip), moveTo(Over::Strip, 3000, Over::Strip),
      waitUntil(3600, Over::Strip), waitUntil(5100, Over::Strip),
      moveTo(Over::Lignes, 5100, Over::Strip), waitUntil(5599, Over::Strip),
      waitUntil(5600, Over::Lignes)},
     8100},
    {"a click takes the tip away until the pointer has been elsewhere",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(500, Over::Pouces), clickAt(600, Over::Strip),
      moveTo(Over::Pouces, 700, Over::Strip), waitUntil(9000, Over::Strip),
      moveTo(Over::Strip, 9100, Over::Strip), moveTo(Over::Pouces, 9200, Over::Strip),
      waitUntil(9700, Over::Pouces)},
     12200},
    {"a click while resting cancels the tip",
     {moveTo(Over::Pouces, 0, Over::Strip), clickAt(300, Over::Strip), waitUntil(800, Over::Strip)},
     std::nullopt},
    {"no tip while the program is inactive",
     {deactivateAt(0, Over::Strip), moveTo(Over::Pouces, 0, Over::Strip),
      moveTo(Over::Lignes, 100, Over::Strip), waitUntil(9000, Over::Strip)},
     std::nullopt},
    {"deactivation takes the tip away",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(500, Over::Pouces),
      deactivateAt(600, Over::Strip)},
     std::nullopt},
    {"after reactivation nothing shows before a move",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(500, Over::Pouces),
      deactivateAt(600, Over::Strip), activateAt(700, Over::Strip), waitUntil(9000, Over::Strip)},
     std::nullopt},
    {"after reactivation a move and a rest show the tip",
     {moveTo(Over::Pouces, 0, Over::Strip), deactivateAt(100, Over::Strip),
      activateAt(700, Over::Strip), moveTo(Over::Pouces, 800, Over::Strip),
      waitUntil(1300, Over::Pouces)},
     3800},
    {"a repeated activation notice keeps the tip",
     {moveTo(Over::Pouces, 0, Over::Strip), waitUntil(500, Over::Pouces),
      activateAt(600, Over::Pouces)},
     3000},
};

} // namespace support
