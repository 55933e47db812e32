/*
 * Declares the name screen and its action, which carries the name for both types, so a handler
 * need not read the view.
 */
#pragma once

#include <string>

#include "framework/controls/input_label.h"
#include "framework/views/view.h"

namespace Taviolo {

struct DAgeGateNameViewAction {
    enum class Type { Entered, Submitted };

    Type ActionType{};
    std::string Name{};
};

/// Asks for the player's name.
class AgeGateNameView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Button>, AcceptButton);
        SERIALIZED(Ref<InputLabel>, UsernameInput);
        SERIALIZED(Ref<SceneObject>, UsernameWarning);
    };

    void SetName(std::string_view name) { Fields().UsernameInput->SetText(name); }
    // Sets the warning and the accept button together: the warning shows exactly while the button
    // is disabled.
    void ShowValidity(bool isValid);

private:
    void ViewAssetLoaded() override;
    void Report(DAgeGateNameViewAction::Type type);
};

}  // namespace Taviolo
