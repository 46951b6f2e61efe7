#pragma once

#include <cstdint>
#include <string_view>

// The window's behaviour, free of any toolkit: it opens on a prompt, "Calculer" shows the
// computed length with the pendulum drawing, and any change of a digit brings the prompt and the
// back-plate photograph back. The window supplies the few operations below.
namespace core {

inline constexpr std::string_view PromptText = "Entrer les 2 chiffres inscrits sur votre platine";

enum class Digit { Pouces, Lignes };
enum class Picture { BackPlatePhotograph, PendulumDrawing };

class WindowOperations {
public:
    // Reading may rewrite an unreadable editor text and so run a change handler at once.
    virtual std::int32_t ReadDigit(Digit digit) = 0;
    virtual void SetMessageText(std::string_view utf8) = 0;
    virtual void SetPictureVisible(Picture picture, bool visible) = 0;

protected:
    ~WindowOperations() = default;
};

// When the window has been built: the layout already shows the photograph, only the text is set.
void ShowInitialPrompt(WindowOperations& window);

// "Calculer": reads both digits, shows the result line and swaps the photograph for the drawing.
void ShowResult(WindowOperations& window);

// Either digit changed: back to the photograph and the prompt.
void ShowPromptAfterChange(WindowOperations& window);

} // namespace core
