#pragma once

#include <vector>

#include "app/kit/backdrop/backdrop_actions.h"
#include "app/kit/backdrop/backdrop_animatables.h"
#include "framework/views/view.h"

namespace Taviolo {

/// The patterns behind the screens, one of which is a field of drifting, twinkling stars.
class BackdropView final : public AView, public Handles<DBackdropViewShowPatternAction> {
public:
    struct BackdropStarGroup {
        SERIALIZED(Ref<BackdropStar>, AnimatedStarArchetype);
        /// The archetype included.
        SERIALIZED(int, StarsToCreate);
    };

    VIEW_FIELDS(AView) {
        /// By the indices of `DBackdropViewShowPatternAction`.
        SERIALIZED(std::vector<Ref<SceneObject>>, CustomPatterns);
        SERIALIZED(std::vector<BackdropStarGroup>, BackdropStarGroups);
    };

    ViewDepth Depth() const override { return ViewDepth::Backdrop; }
    RenderMode MainCanvasRenderMode() const override { return RenderMode::ScreenSpaceCamera; }
    bool CanTriggerContextualMessages() const override { return false; }

    void TickUpdate();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DBackdropViewShowPatternAction action) override;

    void GatherSparkles();
    void AddStar(const Ref<BackdropStar>& star, const Ref<BackdropStarField>& field, size_t slot);

    std::vector<Ref<BackdropStar>> _animatedStars;
    /// One for each group, which draws its stars, and one for the sparkles that look alike.
    std::vector<Ref<BackdropStarField>> _starFields;
    Ref<BackdropStarField> _sparkleField;
    std::vector<Ref<BackdropSparkle>> _backdropSparkles;
};

}  // namespace Taviolo
