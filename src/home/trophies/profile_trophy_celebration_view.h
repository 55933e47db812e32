#pragma once

#include "engine/animation/timeline/timeline_director.h"
#include "engine/scene/routine.h"
#include "engine/ui/canvas_group.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

/// A new trophy's model under the presenter's animation; the popup's buttons fade in once it has played.
class ProfileTrophyCelebrationView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Transform>, TrophyRoot);
        SERIALIZED(float, TrophyScale, 1.0f);
        SERIALIZED(Ref<TimelineDirector>, ThaumarAnim);
        SERIALIZED(Ref<Engine::CanvasGroup>, CanvasGroup);
        SERIALIZED(float, UiInDuration, 0.5f);
    };

    void SetData(const Gamedata::InventoryItem* item);
    void ShowUI();

private:
    void ViewShuttingDown() override;
    void Present(const Ref<SceneObject>& model);
    /// Runs `showUI` at the first end of a frame where the presenter has stopped.
    static Routine ShowUIAfter(Ref<TimelineDirector> presenter, Action showUI);

    Inject<SingleAssetRegistry> _trophyRegistry{this};
};

}  // namespace Taviolo
