#pragma once

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ADialogManager;

/// The question that the back key asks where there is nothing to close or to step back to: at home, at the
/// title, at the sign-in notice and in the first battle. A desktop has no launcher to fall back to: moving
/// the window to the background would leave the game hidden, or on a display with no window manager, looking
/// frozen. Its confirm quits; its cancel, a tap beside it and the key again close it.
class QuitQuestion {
public:
    static constexpr const char* ID = "Quit";

    /// Asks, unless a dialog shows already, which the key answers instead.
    static void Ask(ADialogManager& dialogs, Tessark::LocalizationManager& texts);
    /// Asks over the dialog that shows, which must persist to show again once the question is closed: what
    /// the key does on a dialog that must be answered and is all that the screen offers, as the sign-in
    /// notice.
    static void AskOverDialog(ADialogManager& dialogs, Tessark::LocalizationManager& texts);
};

}  // namespace Taviolo
