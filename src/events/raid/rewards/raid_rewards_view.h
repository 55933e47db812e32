#pragma once

#include <vector>

#include "app/kit/sequences/view_sequencer.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/controls/label.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"

namespace Tessark {
class AssetHandle;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class RaidRewardsView;

/// The claim button of the chest screen: open this chest with that sequence.
struct DRaidRewardsViewAction {
    enum class Type { OpenChest = 0 };
    Type ActionType = Type::OpenChest;
    Message<Serverproto::PendingRaidReward> Reward;
    Ref<ViewSequencer> OpenSequencer;
};

/// The chest-opening sequence, whose one binding is the object that the shown chest model animates.
class RaidRewardsChestOpenSequencer final : public ViewSequencer {
protected:
    void ApplyOverrides(const Ref<AView>& view) override;
};

/// One pending reward chest on its pedestal, under the raid's title and tier, with a counter of the chests
/// still to open. Fireworks sound while it stands there.
class RaidRewardsView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Button>, ClaimButton);
        SERIALIZED(Ref<SceneObject>, ModelContainer);
        SERIALIZED(Ref<Label>, RaidCompleteLabel);
        SERIALIZED(Ref<Label>, TitleLabel);
        SERIALIZED(Ref<Label>, DifficultyLabel);
        SERIALIZED(Ref<Label>, ToOpenCount);
        SERIALIZED(Ref<SceneObject>, RewardChestPedestal);
        SERIALIZED(Ref<SceneObject>, HeaderAnimator);
        SERIALIZED(float, InitialDelay, 0.2f);
        SERIALIZED(float, AppearDuration, 0.35f);
        SERIALIZED(float, AfterTitleDelay, 0.5f);
        SERIALIZED(float, AnimationSpacing, 0.1f);
        SERIALIZED(Ref<Audio::AudioClipGroup>, FireworkAudio);
        SERIALIZED(float, FireworkAudioPlayTimeS, 0.7f);
        SERIALIZED(Ref<RaidRewardsChestOpenSequencer>, OpenSequencer);
    };

    void SetData(const Message<Serverproto::PendingRaidReward>& pendingReward, int32_t totalRewards,
                 int32_t consumedRewards, Serverproto::RaidType type);
    void TickUpdate();
    /// What the opening sequence animates: inside the chest model once it has loaded.
    const Ref<SceneObject>& ChestObject() const { return _chestObject; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void TryClaimReward();
    void ShowcaseItemLoaded(const Ref<AssetHandle>& handle);

    Message<Serverproto::PendingRaidReward> _reward;
    std::vector<Ref<Tween>> tweens;
    float _fireworkTimer = 0.0f;
    Ref<SceneObject> _chestObject;
    Ref<SingleAssetRegistry> _showcaseItemRegistry;
};

}  // namespace Taviolo
