/*
 * Draws one row of the arena hub, either the ranked arena or a limited-time arena. Initialize
 * resolves the services and registers the row for actions; SetData may then run many times, each
 * time choosing one of the two roots and binding its button afresh. A press is dispatched as a
 * DPvpModeViewAction, which PvpModeController turns into a state change. Shutdown undoes the
 * registrations and unloads the images.
 */
#include "social/pvp/arena/pvp_mode_list_item.h"

#include "app/services/feature_lock_controller.h"
#include "engine/core/lists.h"
#include "events/arena/widgets/lta_leaderboard_progress_widget.h"
#include "events/arena/widgets/lta_ui_event_timer_utils.h"
#include "events/model/event_domain_controller.h"
#include "events/widgets/event_ui_timer.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "social/pvp/model/pvp_actions.h"

namespace Taviolo {

REGISTER_TYPE(PvpModeListItem);

using Feature = Gamedata::LockableFeature;
using DataType = PvpModeView::PvpModeData::DataType;

void PvpModeListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                 Ref<Object> ownerIdentifier) {
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _eventDc = dependencies->Resolve<EventDomainController>();
    _lm = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    _badgingController = dependencies->Resolve<ABadgingController>();
    _featureLockController = dependencies->Resolve<FeatureLockController>();
    _rankIconRegistry = dependencies->CreateNewSingleAssetRegistry();
    _homePvpRegistry = dependencies->CreateNewSingleAssetRegistry();
    _takeoverRegistry = dependencies->CreateNewSingleAssetRegistry();
    (void)ownerIdentifier;
    for (const Ref<InventoryItemListItem>& slot : showcaseItems) {
        // The row passes itself as the owner, which is how HandleDispatchAction later recognizes
        // taps on its own slots.
        slot->Initialize(dependencies, this);
    }
    _badgingController->RegisterBadges(badges);
    eventUiTimer->Initialize(dependencies);
    leaderboardProgressWidget->Initialize(dependencies);
    for (const Ref<UI::LockableFeature>& marker : uiLockableFeatures) {
        marker->SetUnlocked(IsUnlocked(marker->Feature()));
    }
    // Done last, when the members the handler relies on are set; Shutdown has the matching
    // Unregister.
    _dispatch->Register(this);
}

bool PvpModeListItem::IsUnlocked(Feature feature) const {
    return _featureLockController->IsUnlocked(feature, false);
}

void PvpModeListItem::SetData(const PvpModeView::PvpModeData& data) {
    _dataType = data.ModeDataType;
    // A row is bound again on every refresh: each press must reach the content bound last, once.
    pvpButton->Clicked.Clear();
    ltaButton->Clicked.Clear();
    if (data.ModeDataType == DataType::PvpArena) {
        // A row that showed a limited-time arena before must not hold on to it.
        _arena = nullptr;
        SetPvpArenaData(data);
    } else {
        SetLtaData(data.LimitedTimeArena);
    }
}

void PvpModeListItem::SetPvpArenaData(const PvpModeView::PvpModeData& data) {
    ltaRoot->SetActive(false);
    pvpArenaRoot->SetActive(true);
    const bool pvpUnlocked = IsUnlocked(Feature::Pvp);
    // SetData has already cleared the button, so while the feature is locked it has no handler and
    // a press does nothing.
    if (pvpUnlocked) {
        pvpButton->Clicked.Add(
            {this,
             [this] { _dispatch->Dispatch(DPvpModeViewAction{DPvpModeViewAction::Type::EnterPvpArena}); }});
    }
    // A missing battle-select reply counts as no bonus loot. The marker also needs both the arena
    // and the bonus loot feature to be unlocked.
    const bool bonusLoot =
        data.HomeBattleSelectResponse && data.HomeBattleSelectResponse->pvp_has_bonus_loot();
    pvpBonusLootContainer->SetActive(pvpUnlocked && bonusLoot && IsUnlocked(Feature::BonusLootUI));
    if (data.HomePvpResponse && !data.HomePvpResponse->home_pvp_asset().empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(data.HomePvpResponse->home_pvp_asset(), _takeoverRegistry,
                                                pvpImage);
    }
}

void PvpModeListItem::SetLtaData(const Message<Serverproto::LimitedTimeArena>& arena) {
    // Kept as a member because the press handler below reads _arena when the button is pressed,
    // rather than capturing the argument.
    _arena = arena;
    ltaRoot->SetActive(true);
    pvpArenaRoot->SetActive(false);
    // A null arena leaves the button without a handler, and TickUpdate skips the timer.
    if (!arena) {
        return;
    }
    for (const Ref<Badge>& badge : badges) {
        if (badge->HasSource(BadgingSource2::LtaUnclaimedMilestoneRewards)) {
            // The badge depends on the arena shown, which can differ from one binding to the next.
            // The id is set first, so that the badge is registered with the current arena's id.
            badge->SetContextContentId(arena->definition_id());
            _badgingController->RegisterBadge(badge);
        }
    }
    if (IsUnlocked(Feature::LimitedTimeArena)) {
        ltaButton->Clicked.Add({this, [this] {
                                    _dispatch->Dispatch(DPvpModeViewAction{
                                        .ActionType = DPvpModeViewAction::Type::EnterLta, .LtaData = _arena});
                                }});
    }
    ltaArenaNameLabel->SetText(_lm->Localize(arena->name_key()));
    if (!arena->visual_asset().empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(arena->visual_asset(), _takeoverRegistry, ltaFrameImage);
    }
    ltaArenaRankLabel->GetSceneObject()->SetActive(false);
    SetShowcase(*arena);
    LtaUiEventTimerUtils::ConfigureTimer(*eventUiTimer, *arena, *_eventDc);

    // A running or previewed arena shows progress and no claim label, then returns. The code after
    // this block handles the remaining arenas, such as those being celebrated, with the two
    // swapped.
    if (EventDomainController::GetIsLtaActive(*arena) || EventDomainController::GetIsLtaPreview(*arena)) {
        claimRewardsLabel->GetSceneObject()->SetActive(false);
        // A definition id of 0 means that the arena has no leaderboard challenge to show progress
        // for.
        if (arena->leaderboard_challenge_definition() != 0) {
            leaderboardProgressWidget->SetData(arena);
            leaderboardProgressWidget->SetTitleLabelVisible(false);
            leaderboardProgressWidget->Show();
        } else {
            Log::Warning(LogCategory::Ui,
                         "Invalid leaderboard challenge definition so we're hiding the leaderboard progress "
                         "widget");
            leaderboardProgressWidget->Hide();
        }
        return;
    }
    // After the run the row calls the player to claim only while a chest of theirs waits: one who never
    // joined, or has opened every chest, has nothing to claim.
    claimRewardsLabel->SetText(_lm->Localize("LTA_CLAIM_REWARDS"));
    claimRewardsLabel->GetSceneObject()->SetActive(
        _eventDc->GetHasUnclaimedLtaRewards(arena->definition_id()));
    leaderboardProgressWidget->Hide();
}

void PvpModeListItem::SetShowcase(const Serverproto::LimitedTimeArena& arena) {
    const size_t count = static_cast<size_t>(arena.showcase_items_size());
    for (size_t i = 0; i < showcaseItems.size(); ++i) {
        const Ref<InventoryItemListItem>& slot = showcaseItems[i];
        // Slots past the arena's items get null and are hidden, as is a slot whose item the game
        // data does not know. With three slots and two known items, slots 0 and 1 are filled and
        // slot 2 is hidden. The index check also keeps showcase_items from being read past its
        // end.
        const Gamedata::InventoryItem* item =
            i < count ? _gamedataDc->GetInventoryItem(arena.showcase_items(static_cast<int>(i))) : nullptr;
        slot->GetSceneObject()->SetActive(item != nullptr);
        if (item) {
            slot->SetItem(item);
            slot->HideLabel();
        }
    }
    // The width follows the arena's item count: two items at a slot width of 120 make 240, and no
    // items make 0.
    showcaseItemsNode->SetWidth(showcaseItemSize->Size().x * static_cast<float>(count));
}

void PvpModeListItem::TickUpdate() {
    // The timer is configured only for a limited-time arena, so a ranked row or one without an
    // arena does not tick it.
    if (_dataType == DataType::Lta && _arena) {
        eventUiTimer->TickUpdate();
    }
}

void PvpModeListItem::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Other rows and screens can send the same action. Without this check, each registered row
    // would request the details popup for a single tap.
    if (action.OwnerIdentifier != this) {
        return;
    }
    _dispatch->Dispatch(InventoryItemDetailsController::Request(action.ItemId, true, false));
}

void PvpModeListItem::Shutdown() {
    // Null if Initialize never ran; the registries and the badging controller below are checked
    // for the same reason.
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
    for (const Ref<SingleAssetRegistry>& registry :
         {_rankIconRegistry, _homePvpRegistry, _takeoverRegistry}) {
        if (registry) {
            registry->Unload();
        }
    }
    leaderboardProgressWidget->Shutdown();
    eventUiTimer->Shutdown();
    // The handlers capture this row, so they are removed when it shuts down.
    pvpButton->Clicked.Clear();
    ltaButton->Clicked.Clear();
    for (const Ref<InventoryItemListItem>& slot : showcaseItems) {
        slot->Shutdown();
    }
    if (_badgingController) {
        _badgingController->UnregisterBadges(badges);
    }
    for (const Ref<UI::LockableFeature>& marker : uiLockableFeatures) {
        marker->Shutdown();
    }
    // The base class is shut down last, after the row has released what it set up itself.
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
