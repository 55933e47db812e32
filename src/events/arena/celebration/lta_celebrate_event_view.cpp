/*
 * Draws the end-of-arena screen in two forms, reward chests or a podium of ranked players, by
 * fitting pooled slots onto markers passed in from the scene. Initialize clones both pools hidden,
 * and the later Show calls fill and toggle those clones. SetData comes before either Show call
 * because it stores the camera the slots receive, and the matching data setter comes first too,
 * since the Show calls read what it stored. Taps change little here: they leave as dispatched
 * actions carrying the reward or arena concerned.
 */
#include "events/arena/celebration/lta_celebrate_event_view.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_utils.h"

#include <algorithm>

#include "engine/ui/raw_image.h"
#include "events/arena/model/lta_actions.h"
#include "events/model/event_domain_controller.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/jobs/job_executor.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/services/cost_controller.h"

namespace Taviolo {

REGISTER_VIEW(LtaCelebrateEventView);
REGISTER_TYPE(LtaCelebratePlayerRankWidget);

namespace {

/// Two rewards are the same when every field is.
std::string ValueOf(const Serverproto::LimitedTimeArenaPendingReward& reward) {
    Serverproto::LimitedTimeArenaPendingReward unclaimed = reward;
    // The claimed flag is cleared on a copy, so a reward yields the same key before and after its
    // claim. Two rewards that differ in nothing but that flag also share a key.
    unclaimed.set_reward_claimed(false);
    return unclaimed.SerializeAsString();
}

}  // namespace

// --- Ranked player

void LtaCelebratePlayerRankWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _profileImageRegistry = dependencies->CreateNewSingleAssetRegistry();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
}

// Needs Initialize first, which supplies the gamedata and the image registry used here. An avatar
// id that finds no item passes an empty icon name to the loader instead of dereferencing null.
void LtaCelebratePlayerRankWidget::SetData(const std::string& playerName, const std::string& clubName,
                                           uint64_t avatarId) {
    _playerNameLabel->SetText(playerName);
    _clubNameLabel->SetText(clubName);
    const Gamedata::InventoryItem* avatar = _gamedataDc->GetInventoryItem(avatarId, false);
    AssetUtil::LoadTextureAssetIntoRawImage(avatar != nullptr ? Str(avatar->Icon()) : std::string_view(),
                                            _profileImageRegistry, _playerAvatarImage);
}

// --- The view

void LtaCelebrateEventView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    // Created before Initialize runs, which queues the setup of the rank slots on it.
    _jobExecutor = New<AsyncJobExecutor>();
    _increaseRewardsSingleAssetRegistry = WidgetDependencies()->CreateNewSingleAssetRegistry();
    if (HasFields()) {
        // The option asks for its gems only when the player holds them, and leads to them otherwise.
        _costController->Register(Fields().IncreaseRewardsOption,
                                  {this, &LtaCelebrateEventView::IncreaseRewardsOptionClicked});
        Fields().LeaderBoardButton->Clicked.Add({this, &LtaCelebrateEventView::LeaderBoardClicked});
        // Stays hidden until SetData has weighed the cost and the pending rewards.
        Fields().IncreaseRewardsOption->GetSceneObject()->SetActive(false);
    }
}

// Undoes ViewAssetLoaded and Initialize, and copes with a view that closes between the two: the
// footer has its own flag, and the slot lists are then simply empty. The base class shuts down
// last, after the slots and the registry have been released.
void LtaCelebrateEventView::ViewShuttingDown() {
    if (HasFields()) {
        _costController->Unregister(Fields().IncreaseRewardsOption);
        Fields().LeaderBoardButton->Clicked.RemoveAllOf(this);
        // The fields can exist without Initialize having run, so HasFields alone does not show
        // that the footer was set up.
        if (_footerInitialized) {
            FooterView()->Shutdown();
        }
    }
    for (const Ref<LtaPvpChestSlot>& slot : _pvpChestSlots) {
        if (slot) {
            slot->Shutdown();
        }
    }
    _pvpChestSlots.clear();
    for (const Ref<LtaPvpRankUnitSlot>& slot : _unitRankSlots) {
        if (slot) {
            slot->Shutdown();
        }
    }
    _unitRankSlots.clear();
    if (_jobExecutor) {
        _jobExecutor->ClearJobs();
        _jobExecutor = nullptr;
    }
    if (_increaseRewardsSingleAssetRegistry) {
        _increaseRewardsSingleAssetRegistry->Unload();
    }
    AStandardView::ViewShuttingDown();
}

void LtaCelebrateEventView::Initialize(Action finished) {
    SerializedFields& fields = Fields();
    FooterView()->Initialize(this, WidgetDependencies());
    _footerInitialized = true;

    _pvpChestSlots.clear();
    const Ref<Transform> chestParent = fields.PvpChestSlotArchetype->GetTransform()->Parent();
    // The pool has a fixed size, and ShowRewards indexes it up to MAX_PVP_CHESTS without a bounds
    // check, so this loop must fill it completely. Position matters: slot i later shows pending
    // reward i.
    for (uint32_t i = 0; i < MAX_PVP_CHESTS; ++i) {
        const Ref<LtaPvpChestSlot> slot = Clone(fields.PvpChestSlotArchetype, chestParent);
        slot->GetSceneObject()->SetActive(false);
        _pvpChestSlots.push_back(slot);
    }
    // The archetype serves as a template and is hidden once the clones are made, so it does not
    // appear as an extra chest.
    fields.PvpChestSlotArchetype->GetSceneObject()->SetActive(false);

    _unitRankSlots.clear();
    _jobExecutor->ClearJobs();
    const Ref<Transform> rankParent = fields.PvpRankUnitSlotArchetype->GetTransform()->Parent();
    for (uint32_t i = 0; i < MAX_RANKS; ++i) {
        const Ref<LtaPvpRankUnitSlot> slot = Clone(fields.PvpRankUnitSlotArchetype, rankParent);
        slot->GetSceneObject()->SetActive(false);
        _unitRankSlots.push_back(slot);
        // Each job hands its done callback to the slot, so the slot decides when its setup has
        // ended. The slot is captured by value, which keeps it alive until the job runs.
        _jobExecutor->Add(
            {Weak{this}, [this, slot](Action done) { slot->Initialize(WidgetDependencies(), done); }});
    }
    fields.PvpRankUnitSlotArchetype->GetSceneObject()->SetActive(false);
    _jobExecutor->Execute(std::move(finished), true);
}

void LtaCelebrateEventView::SetData(const Ref<Camera>& sceneCamera,
                                    const Message<Serverproto::LimitedTimeArena>& ltaData,
                                    const Message<Serverproto::LimitedTimeArenaStatus>& ltaStatus,
                                    bool inTopPlacementMode) {
    // Kept for later calls: the slots take the camera when they are shown, and a tap on the
    // increase option reads the arena's identity from _ltaData.
    _sceneCamera = sceneCamera;
    _ltaData = ltaData;
    SerializedFields& fields = Fields();
    FooterView()->SetCelebrationMode(ltaData, ltaStatus, inTopPlacementMode);
    for (const Ref<SceneObject>& shown : fields.TopPlacementSceneObjects) {
        shown->SetActive(inTopPlacementMode);
    }
    const Serverproto::ItemCount& cost = ltaData->rewards_increase_cost();
    // The null test stands first so that the later reads of ltaStatus are short-circuited. A cost
    // without an item id or with a count of zero counts as no offer: item 7 with count 0 keeps the
    // option hidden.
    const bool considered =
        ltaStatus && !ltaStatus->pending_rewards().empty() && cost.item_id() != 0 && cost.count() != 0;
    const bool anyUnclaimed =
        considered && std::ranges::any_of(ltaStatus->pending_rewards(),
                                          [](const auto& reward) { return !reward.reward_claimed(); });
    if (anyUnclaimed) {
        const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(cost.item_id(), false);
        AssetUtil::LoadTextureAssetIntoRawImage(item != nullptr ? Str(item->Icon()) : std::string_view(),
                                                _increaseRewardsSingleAssetRegistry,
                                                fields.IncreaseRewardsOption->CostImage());
        fields.IncreaseRewardsOption->SetCost(cost.count(), cost.item_id());
        // An arena whose rewards were already increased gets no second offer. With three pending
        // rewards, two of them claimed, the option shows as long as rewards_increase is false;
        // once the third is claimed, the else branch hides it.
        fields.IncreaseRewardsOption->GetSceneObject()->SetActive(!ltaStatus->rewards_increase());
    } else {
        fields.IncreaseRewardsOption->GetSceneObject()->SetActive(false);
    }
    // Sent last, so that handlers of Enter find the footer and the option already set.
    _dispatchSystem->Dispatch(DLtaCelebrateEventViewAction{
        .ActionType = DLtaCelebrateEventViewAction::Type::Enter, .LimitedTimeArena = ltaData});
}

void LtaCelebrateEventView::SetPendingRewardsData(
    const Message<Serverproto::LimitedTimeArenaStatus>& status) {
    _pendingRewards = status;
    // The set is rebuilt from the new status rather than added to, so a null status leaves nothing
    // marked as opened.
    _openedRewards.clear();
    if (!status) {
        return;
    }
    for (const auto& reward : status->pending_rewards()) {
        if (reward.reward_claimed()) {
            _openedRewards.insert(ValueOf(reward));
        }
    }
}

bool LtaCelebrateEventView::IsOpened(const Serverproto::LimitedTimeArenaPendingReward& reward) const {
    return _openedRewards.contains(ValueOf(reward));
}

void LtaCelebrateEventView::ShowRewards(
    const std::vector<LtaSquadSelectScene::PvpChestMarker>& pvpChestMarkers) {
    Fields().RankingsContainer->SetActive(false);
    const int count = _pendingRewards ? _pendingRewards->pending_rewards_size() : 0;
    bool matched = false;
    for (const LtaSquadSelectScene::PvpChestMarker& marker : pvpChestMarkers) {
        // Each marker is a layout for one exact number of chests. With layouts for 1, 2 and 3
        // chests and two pending rewards, the second is shown and the others are hidden. The
        // equality also keeps marker.Chests[i] in range below, since i stays under count.
        if (count != static_cast<int>(marker.Chests.size())) {
            marker.Root->SetActive(false);
            continue;
        }
        matched = true;
        marker.Root->SetActive(true);
        for (uint32_t i = 0; i < MAX_PVP_CHESTS; ++i) {
            const Ref<LtaPvpChestSlot>& slot = _pvpChestSlots[i];
            if (static_cast<int>(i) >= count) {
                slot->GetSceneObject()->SetActive(false);
                continue;
            }
            slot->GetSceneObject()->SetActive(true);
            // Copied by value because the click callback outlives this loop, and _pendingRewards
            // may have been replaced by the time the chest is tapped.
            const Serverproto::LimitedTimeArenaPendingReward reward =
                _pendingRewards->pending_rewards(static_cast<int>(i));
            // A chest of a board this client does not know goes uncaptioned rather than show a bare key.
            const std::string typeName = LeaderboardChallengeUtils::TypeName(reward.type());
            const std::string label =
                typeName.empty() ? std::string() : _lm->Localize("LEADERBOARD_CHALLENGE_TYPE_" + typeName);
            slot->SetData(IsOpened(reward), {this, [this, reward] { ClickedRewardChest(reward); }}, label,
                          marker.Chests[i], _sceneCamera);
        }
    }
    // Without a matching layout every marker root has been hidden, while the chest slots keep
    // whatever state they had.
    if (!matched) {
        LogWarning("Failed to find pvp chest marker with this pending reward list count: {0}", count);
    }
}

void LtaCelebrateEventView::SetRankingData(const CelebrationData* celebrateDataList) {
    // A null or empty list clears the earlier podium, and ShowRankings then hides all its markers.
    _celebrationDataList.clear();
    if (celebrateDataList != nullptr && !celebrateDataList->empty()) {
        _celebrationDataList.assign(celebrateDataList->begin(), celebrateDataList->end());
    }
}

void LtaCelebrateEventView::ShowRankings(std::vector<LtaSquadSelectScene::PvpRankMarker> pvpRankMarkers,
                                         Action finished) {
    Fields().RankingsContainer->SetActive(true);
    // Entries and markers are both sorted by rank and then paired by position, not by equal rank.
    // Entries ranked 3, 1, 2 land on markers 1, 2, 3 in order. With two entries ranked 1, the
    // second takes the next marker but keeps its own rank in the label, and the stable sort
    // preserves their incoming order.
    std::ranges::stable_sort(_celebrationDataList, {}, &Serverproto::LimitedTimeArenaCelebrationData::rank);
    std::ranges::stable_sort(pvpRankMarkers, {}, &LtaSquadSelectScene::PvpRankMarker::Rank);
    // This is the executor Initialize uses for slot setup, so call ShowRankings after the callback
    // given to Initialize has run.
    _jobExecutor->ClearJobs();
    for (size_t i = 0; i < pvpRankMarkers.size(); ++i) {
        const LtaSquadSelectScene::PvpRankMarker& marker = pvpRankMarkers[i];
        const Ref<LtaPvpRankUnitSlot> slot = i < _unitRankSlots.size() ? _unitRankSlots[i] : nullptr;
        // A marker with no entry or no slot to fill it is hidden, so a podium for three with two
        // entries shows two places.
        if (i >= _celebrationDataList.size() || !slot) {
            if (slot) {
                slot->GetSceneObject()->SetActive(false);
            }
            marker.Root->SetActive(false);
            continue;
        }
        // The job may run after _celebrationDataList has changed, so it captures its own copy of
        // the entry.
        const Serverproto::LimitedTimeArenaCelebrationData entry = _celebrationDataList[i];
        marker.Root->SetActive(true);
        slot->GetSceneObject()->SetActive(true);
        slot->SetRankMarker(marker);
        slot->SetRankLabel(_lm->Localize("LTA_RANK_SLOT_RANK_" + std::to_string(entry.rank())));
        _jobExecutor->Add({Weak{this}, [this, slot, entry](Action done) {
                               slot->SetData(_sceneCamera, entry.player(), entry.display_unit_id(),
                                             entry.display_unit_skin_item_id(), done);
                           }});
    }
    _jobExecutor->Execute(std::move(finished), true);
}

void LtaCelebrateEventView::LeaderBoardClicked() {
    _dispatchSystem->Dispatch(DLtaCelebrateEventViewAction{DLtaCelebrateEventViewAction::Type::LeaderBoards});
}

void LtaCelebrateEventView::ClickedRewardChest(
    const Serverproto::LimitedTimeArenaPendingReward& pendingReward) {
    // The action carries its own copy of the message, independent of the reward held by the
    // chest's callback.
    _dispatchSystem->Dispatch(
        DLtaCelebrateEventViewAction{.ActionType = DLtaCelebrateEventViewAction::Type::ClaimReward,
                                     .PendingReward = CopyMessage(pendingReward)});
}

void LtaCelebrateEventView::IncreaseRewardsOptionClicked() {
    // Hidden at the tap, before the action goes out, so the option cannot be tapped again while
    // the request is open. OfferIncreaseRewardsAgain brings it back.
    Fields().IncreaseRewardsOption->GetSceneObject()->SetActive(false);
    // The definition id and start time together identify the arena. Both come from _ltaData, so
    // SetData must have run.
    const auto identifier = NewMessage<Serverproto::LimitedTimeArenaIdentifier>();
    identifier->set_definition_id(_ltaData->definition_id());
    identifier->set_start_time(_ltaData->start_time());
    _dispatchSystem->Dispatch(DLtaCelebrateEventViewAction{
        .ActionType = DLtaCelebrateEventViewAction::Type::IncreasedRewards, .Identifier = identifier});
}

void LtaCelebrateEventView::OfferIncreaseRewardsAgain() {
    // The call may arrive when the view has no fields, and then does nothing. It shows the option
    // without weighing the cost again, so it suits an offer SetData had already made.
    if (HasFields()) {
        Fields().IncreaseRewardsOption->GetSceneObject()->SetActive(true);
    }
}

Ref<RectTransform> LtaCelebrateEventView::GetDynamicPointAtObject(std::string_view pointAtId) {
    // The info button belongs to the footer, so its id is resolved here. Other ids, and this one
    // while the fields are absent, go to the base class.
    if (pointAtId == "lta_footer_info_button" && HasFields()) {
        return FooterView()->InfoButton()->GetSceneObject()->GetComponent<RectTransform>();
    }
    return AStandardView::GetDynamicPointAtObject(pointAtId);
}

}  // namespace Taviolo
