/*
 * Declares a view that receives cast attempts as dispatched actions and reuses a single label and
 * tween to show the failed ones.
 */
#pragma once

#include <string>

#include "battle/model/battle_actions.h"
#include "engine/tween/tweens.h"
#include "framework/views/view.h"

namespace Taviolo {

class GamedataDomainController;

/// Says at the player's finger why a cast has failed.
class BattleFlyingAlertTextView final : public AStandardView, public Handles<DCastAttemptAction> {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Label>, AlertLabel);
        SERIALIZED(Ref<RectTransform>, AlertRootRect);
        SERIALIZED(Ref<CanvasGroup>, AlertTweenCanvasGroup);
    };

    // Used for both margins when the text is kept on the screen.
    static constexpr float ALERT_LABEL_SCREEN_FIT_BUFFER_WIDTH = 20.0f;

    // Disabling ignores later failures only; a text already showing plays to its end.
    void SetEnabled(bool enabled) { _enabled = enabled; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewHidden() override;

    void HandleDispatchAction(DCastAttemptAction action) override;

    std::string FailureText(const DCastAttemptAction& attempt) const;
    void PlaceAtPointer();

    Inject<GamedataDomainController> _gamedataDc{this};
    // Made in ViewAssetLoaded, so it is null before then.
    Ref<TweenSequence> _alertTween;
    bool _enabled = true;
};

}  // namespace Taviolo
