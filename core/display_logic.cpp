/*
 * Switches the window between prompt and result purely through WindowOperations, keeping no state
 * of its own.
 */
#include "core/display_logic.h"

#include "core/pendulum_length.h"

namespace core {

void ShowInitialPrompt(WindowOperations& window) {
    window.SetMessageText(PromptText);
}

void ShowResult(WindowOperations& window) {
    // Both reads precede the display changes: a read can run the change handler, whose prompt and
    // photograph would otherwise replace the result.
    const std::int32_t pouces = window.ReadDigit(Digit::Pouces);
    const std::int32_t lignes = window.ReadDigit(Digit::Lignes);
    window.SetMessageText(FormatPendulumResult(PendulumLengthMm(pouces, lignes)));
    window.SetPictureVisible(Picture::BackPlatePhotograph, false);
    window.SetPictureVisible(Picture::PendulumDrawing, true);
}

void ShowPromptAfterChange(WindowOperations& window) {
    window.SetPictureVisible(Picture::BackPlatePhotograph, true);
    window.SetPictureVisible(Picture::PendulumDrawing, false);
    window.SetMessageText(PromptText);
}

} // namespace core
