/*
 * Puts one pending chest on screen and passes the press of its claim button on as a dispatched
 * action. ViewAssetLoaded has to run before SetData, since it creates the registry through which
 * SetData requests the chest model. That model arrives in ShowcaseItemLoaded, which keeps the
 * object that the opening sequencer later reads through ChestObject. SetData also stores the
 * reward that TryClaimReward sends, so the button speaks for the chest set last.
 */
#include "events/raid/rewards/raid_rewards_view.h"

#include "engine/core/saturating.h"
#include "engine/tween/tweens.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/audio/audio_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/sequencer/reference_components.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

namespace {

/// A tier is named by its number, one past its index, counted wide: the index may stand at the end of its
/// range.
int64_t TierNumber(const Serverproto::PendingRaidReward& reward) {
    // Widened before the addition, so index 0 gives 1 and 2147483647 gives 2147483648 instead of
    // overflowing 32 bits.
    return Saturating::Cast<int64_t>(reward.tier_index()) + 1;
}

}  // namespace

REGISTER_VIEW(RaidRewardsView);
REGISTER_TYPE(RaidRewardsChestOpenSequencer);

// Retargets the sequence at the object found inside the loaded chest model, which differs by
// reward. A view of another type leaves the bindings as they were.
void RaidRewardsChestOpenSequencer::ApplyOverrides(const Ref<AView>& view) {
    const auto rewards = Cast<RaidRewardsView>(view);
    if (!rewards) {
        LogError("Incorrect view type supplied to raid rewards chest open sequencer");
        return;
    }
    // A wrong count is logged but does not stop the sequence: with two bindings the first still
    // gets the chest object, with none the assignment below is skipped.
    if (Bindings().size() != 1) {
        LogError(
            "Incorrect binding supplied for raid rewards chest opening sequencer, expecting exactly one.");
    }
    // The base overrides go first, so that the chest object is what the first binding ends up
    // with.
    ViewSequencer::ApplyOverrides(view);
    if (!Bindings().empty()) {
        Bindings().front().ObjectValue = rewards->ChestObject();
    }
}

void RaidRewardsView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    _showcaseItemRegistry = WidgetDependencies()->CreateNewSingleAssetRegistry();
    fields.ClaimButton->Clicked.Add({this, &RaidRewardsView::TryClaimReward});
    const Ref<SceneObject> popIns[] = {fields.HeaderAnimator, fields.RaidCompleteLabel->GetSceneObject(),
                                       fields.DifficultyLabel->GetSceneObject(),
                                       fields.ToOpenCount->GetSceneObject(),
                                       fields.ClaimButton->GetSceneObject()};
    // The header leads and the rest follow after an extra pause. With the declared defaults the
    // header starts at 0.2 s, the next label at 0.2 + 0.1 + 0.5 = 0.8 s and the button at 1.1 s.
    // An element that SetData hides still keeps its slot.
    for (size_t index = 0; index < std::size(popIns); ++index) {
        const float delay = fields.InitialDelay + fields.AnimationSpacing * static_cast<float>(index) +
                            (index > 0 ? fields.AfterTitleDelay : 0.0f);
        tweens.push_back(Tweens::Scale(popIns[index]->GetTransform(), 1.0f, fields.AppearDuration)
                             ->From(Vector3(0.0f, 0.0f, 0.0f))
                             ->SetEase(Ease::OutBounce)
                             ->SetDelay(delay));
    }
}

void RaidRewardsView::ViewShuttingDown() {
    if (HasFields()) {
        Fields().ClaimButton->Clicked.RemoveAllOf(this);
    }
    // The registry exists only once ViewAssetLoaded has run, and a shutdown may come without that.
    if (_showcaseItemRegistry) {
        _showcaseItemRegistry->Unload();
    }
    // The tweens act on transforms of this view, so they are stopped before the base class shuts
    // it down.
    for (Ref<Tween>& tween : tweens) {
        KillTween(tween);
    }
    tweens.clear();
    AStandardView::ViewShuttingDown();
}

void RaidRewardsView::SetData(const Message<Serverproto::PendingRaidReward>& pendingReward,
                              int32_t totalRewards, int32_t consumedRewards, Serverproto::RaidType type) {
    SerializedFields& fields = Fields();
    _reward = pendingReward;
    const bool isRaid = pendingReward->source() == Serverproto::Raid;
    // Only a raid's reward names the raid that it completes; the label stays hidden for any other.
    fields.RaidCompleteLabel->SetText(isRaid ? _lm->Localize(pendingReward->raid_title_key())
                                             : std::string());
    _showcaseItemRegistry->GetAsset(pendingReward->reward_model(), false,
                                    {this, &RaidRewardsView::ShowcaseItemLoaded});
    // A full period is set here, so the first firework sounds 0.7 s in by default, not on the
    // first tick.
    _fireworkTimer = fields.FireworkAudioPlayTimeS;
    EngineUtil::SetActive(fields.ToOpenCount, totalRewards > 1);
    if (totalRewards > 1) {
        TextUtil::SetFraction(fields.ToOpenCount, consumedRewards, totalRewards);
    }
    // The pedestal and the tier label belong to STANDARD raids; the hub's chests come as
    // NON_SEQUENTIAL and show neither.
    EngineUtil::SetActive(fields.RewardChestPedestal, type == Serverproto::STANDARD);
    const bool showDifficulty = type == Serverproto::STANDARD && isRaid;
    EngineUtil::SetActive(fields.DifficultyLabel, showDifficulty);
    if (showDifficulty) {
        fields.DifficultyLabel->SetText(_lm->Localize("RAID_REWARD_TIER_LEVEL", TierNumber(*pendingReward)));
    }
    EngineUtil::SetActive(fields.RaidCompleteLabel, isRaid);
    // A raid's title takes no argument; any other source gets its tier number in the title, as its
    // difficulty label is hidden.
    fields.TitleLabel->SetText(isRaid
                                   ? _lm->Localize(pendingReward->title_key())
                                   : _lm->Localize(pendingReward->title_key(), TierNumber(*pendingReward)));
}

void RaidRewardsView::ShowcaseItemLoaded(const Ref<AssetHandle>& handle) {
    const Ref<SceneObject> model = handle ? handle->GetAsset<SceneObject>() : nullptr;
    // Without a model the screen still works, but ChestObject gets nothing new from this load.
    if (!model) {
        return;
    }
    model->GetTransform()->SetParent(Fields().ModelContainer->GetTransform(), Keep::Local);
    if (const auto references = model->GetComponent<Sequencer::SubObjectRefComponent>()) {
        _chestObject = references->DefaultReference();
    }
}

void RaidRewardsView::TickUpdate() {
    SerializedFields& fields = Fields();
    _fireworkTimer -= Chronos::DeltaTimeS();
    // The timer restarts at a full period without carrying the overshoot over, so a long frame of
    // 2 s plays one sound, not a burst.
    if (_fireworkTimer <= 0.0f) {
        _dispatchSystem->Dispatch(DAudioEventPlayAction{fields.FireworkAudio});
        _fireworkTimer = fields.FireworkAudioPlayTimeS;
    }
}

void RaidRewardsView::TryClaimReward() {
    _dispatchSystem->Dispatch(DRaidRewardsViewAction{.ActionType = DRaidRewardsViewAction::Type::OpenChest,
                                                     .Reward = _reward,
                                                     .OpenSequencer = Fields().OpenSequencer});
}

}  // namespace Taviolo
