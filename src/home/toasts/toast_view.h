#pragma once

#include "framework/views/view.h"
#include "home/toasts/player_collection_power_toast.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_point_overlay_toast.h"

namespace Taviolo {

/// The row in which toasts show, over any screen.
class ToastView final : public AView {
public:
    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<LeaderboardChallengePointOverlayToast>, LeaderboardChallengeToast);
        SERIALIZED(Ref<Taviolo::PlayerCollectionPowerToast>, PlayerCollectionPowerToast);
        SERIALIZED(Ref<RectTransform>, ToastContainer);
        SERIALIZED(Ref<SceneObject>, LayoutPlaceholder);
    };

    ViewDepth Depth() const override { return ViewDepth::Message; }
    bool WillHandleBackButton() const override { return false; }

    /// Each makes a new toast.
    Ref<ATallyToast> GetLeaderboardChallengeToast() { return Spawn(Fields().LeaderboardChallengeToast); }
    Ref<ATallyToast> GetPlayerPowerCollectionToast() { return Spawn(Fields().PlayerCollectionPowerToast); }

    /// Keeps the place of a toast that has left, so that the other does not move.
    void HoldLayout(int indexToOccupy);
    void RefreshLayout() { Fields().LayoutPlaceholder->SetActive(false); }

private:
    Ref<ATallyToast> Spawn(const Ref<ATallyToast>& archetype);
    void MovePlaceholderTo(int index);
    int LastIndex() const;
};

}  // namespace Taviolo
