/*
 * Declares the overlay of a cinematic and the action by which it asks to skip.
 */
#pragma once

#include "framework/views/view.h"

namespace Taviolo {

struct DShowCinematicViewAction {
    enum class Type { Skip };
    Type ActionType{};
};

/// The heading and the skip button over a cinematic.
class ShowCinematicView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Button>, SkipButton);
        SERIALIZED(Ref<Label>, Heading);
        // Seconds from the loading of the view to the start of the cinematic, which stands paused
        // meanwhile.
        SERIALIZED(float, CinematicDelay, 0.5f);
    };

    float CinematicIntroDelayS() const { return Fields().CinematicDelay; }
    void SetHeading(std::string_view text) { Fields().Heading->SetText(text); }

private:
    void ViewAssetLoaded() override;
};

}  // namespace Taviolo
