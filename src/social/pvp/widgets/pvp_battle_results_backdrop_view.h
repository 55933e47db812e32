#pragma once

#include "framework/views/view.h"

namespace Taviolo {

/// The scenery behind the results of a PvP battle: one look for a victory, another for a defeat.
class PvpBattleResultsBackdropView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<SceneObject>, Victory);
        SERIALIZED(Ref<SceneObject>, Defeat);
    };

    // Drawn over the screen like the other views: behind the camera it would sit under the app's own
    // backdrop.
    bool CanTriggerContextualMessages() const override { return false; }
    bool WillHandleBackButton() const override { return false; }

    void ShowVictory();
    void ShowDefeat();
};

}  // namespace Taviolo
