/*
 * Fills a banner from one activity and the number of activities remaining, and turns a press of
 * its button into a claim. SetData stores the activity, picks which parts are visible, then
 * derives the highlighted unit or spell and the reward list from the activity's rewards. The
 * scroll rect calls back into InitializeReward and BindReward, which draw on the stored
 * dependencies, owner and rewards, so these must be in place before the list gets its count.
 * ClaimClicked reads the same stored activity and so claims what was last shown.
 */
#include "home/widgets/player_activity_banner.h"

#include "engine/ui/rect_transform.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/home_actions.h"
#include "net/proto_util.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

REGISTER_TYPE(PlayerActivityBanner);

void PlayerActivityBanner::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                      const Ref<Object>& rewardsListOwner) {
    _widgetDependencyContainer = dependencies;
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _playerDC = dependencies->Resolve<PlayerDomainController>();
    // Kept, like the container, because InitializeReward is a callback that receives only the row.
    // The two highlighted items below name this banner as their owner instead.
    _rewardsListOwner = rewardsListOwner;
    _rewardsScrollRect->Initialize({this, &PlayerActivityBanner::BindReward},
                                   {this, &PlayerActivityBanner::InitializeReward});
    _highlightedUnitListItem->Initialize(dependencies, this);
    _highlightedSpellListItem->Initialize(dependencies, this);
    _claimButton->Clicked.Add({this, &PlayerActivityBanner::ClaimClicked});
}

// After this, SetData and BindReward cannot run until Initialize is called again, as both go
// through the services released here.
void PlayerActivityBanner::Shutdown() {
    _dispatchSystem = nullptr;
    _lm = nullptr;
    _gamedataDC = nullptr;
    _playerDC = nullptr;
    _rewardsScrollRect->Shutdown();
    _highlightedUnitListItem->Shutdown();
    _highlightedSpellListItem->Shutdown();
    _claimButton->Clicked.Clear();
}

void PlayerActivityBanner::SetData(const Message<Serverproto::PlayerActivity>& activity,
                                   int remainingActivities) {
    _activity = activity;
    // Everything below reads the activity, so null ends here. The button and the progress are
    // hidden individually, so neither depends on lying inside the incomplete container.
    if (!activity) {
        _incompleteContainer->SetActive(false);
        _completedContainer->SetActive(true);
        _claimButton->GetSceneObject()->SetActive(false);
        _progressContainer->SetActive(false);
        return;
    }
    _incompleteContainer->SetActive(true);
    _completedContainer->SetActive(false);
    _titleLabel->SetText(_lm->Localize(activity->name()));
    _descriptionLabel->SetText(_lm->Localize(activity->description()));
    // Both conditions must hold: with one activity remaining, a value of 5 out of 5 is not yet
    // ready.
    const bool ready = remainingActivities == 0 && activity->current_value() >= activity->required_value();
    _claimButton->GetSceneObject()->SetActive(ready);
    // The badge marks the one claim that the button makes.
    _badge->SetCount(ready ? 1 : 0);
    _badge->GetSceneObject()->SetActive(ready);
    // The button and the progress never show together, and a player with tutorial activities sees
    // neither until the claim is ready.
    const bool showProgress = !ready && !_playerDC->HasAnyTutorialActivities();
    _progressContainer->SetActive(showProgress);
    if (showProgress) {
        _progressLabel->SetText(_lm->Localize("DAILY_COMPLETE_ALL_REMAINING_COUNT", remainingActivities));
    }
    ShowHighlightedReward();
    // Filled before the count is set, since BindReward looks its rows up in this list by index.
    _rewards = ProtoUtil::Gains(activity->rewards());
    _rewardsScrollRect->SetDataCount(static_cast<int>(_rewards.size()), true);
}

// Picks one unit or spell to feature from the stored activity. The whole list is scanned, so among
// several unit materials the last decides, and a unit goes before a spell whatever their order:
// spell A, unit B, unit C features C.
void PlayerActivityBanner::ShowHighlightedReward() {
    uint64_t unitId = 0;
    uint64_t spellId = 0;
    for (const auto& reward : _activity->rewards()) {
        const auto* item = _gamedataDC->GetInventoryItem(reward.id());
        // Without an inventory definition the type is unknown, so the reward takes no part in the
        // choice.
        if (item == nullptr) {
            continue;
        }
        if (item->Type() == Gamedata::InventoryItemType::UnitPromotionMaterial) {
            // 0 stands for no unit, so a material that maps to none leaves room for a spell.
            unitId = _gamedataDC->TryGetUnitDefIdFromPromotionMaterial(reward.id()).value_or(0);
        } else if (item->Type() == Gamedata::InventoryItemType::SpellMaterial) {
            spellId = _gamedataDC->TryGetSpellDefIdFromPromotionMaterial(reward.id()).value_or(0);
        }
    }
    // Both are hidden first, so an activity with neither kind of reward does not keep the previous
    // one's highlight.
    _highlightedUnitListItem->GetSceneObject()->SetActive(false);
    _highlightedSpellListItem->GetSceneObject()->SetActive(false);
    if (unitId != 0) {
        // The player's own unit is preferred, and the plain definition serves for one not yet
        // owned. Spells below follow the same rule.
        if (const auto owned = _playerDC->GetUnit(unitId)) {
            _highlightedUnitListItem->SetUnit(owned);
        } else {
            _highlightedUnitListItem->SetUnit(_gamedataDC->GetUnitDefinition(unitId));
        }
        _highlightedUnitListItem->GetSceneObject()->SetActive(true);
    } else if (spellId != 0) {
        if (const auto owned = _playerDC->GetSpell(spellId)) {
            _highlightedSpellListItem->SetSpell(owned);
        } else {
            _highlightedSpellListItem->SetSpell(_gamedataDC->GetSpellDefinition(spellId));
        }
        _highlightedSpellListItem->GetSceneObject()->SetActive(true);
    }
}

void PlayerActivityBanner::InitializeReward(const Ref<WrappedScrollRectListItem>& row) {
    Cast<InventoryItemListItem>(row)->Initialize(_widgetDependencyContainer, _rewardsListOwner);
}

// The index counts within _rewards, which SetData rebuilds, so a row takes its content from the
// latest activity.
void PlayerActivityBanner::BindReward(const Ref<WrappedScrollRectListItem>& row, int index) {
    const auto& reward = *At(_rewards, index);
    const auto item = Cast<InventoryItemListItem>(row);
    item->SetItem(_gamedataDC->GetInventoryItem(reward.id()), reward, false);
    item->ShowAlert(InventoryItemListItem::AlertType::None);
}

void PlayerActivityBanner::ClaimClicked() {
    // Null once every activity is claimed, when there is no id to send.
    if (_activity) {
        _dispatchSystem->Dispatch(DPlayerActivityClaimAction{_activity->definition_id(), 0});
    }
}

void PlayerActivityBanner::CelebrateClaim() {
    if (_claimVfx) {
        _claimVfx->Play();
    }
}

Rect PlayerActivityBanner::ButtonRect() const {
    return _claimButton->GetRectTransform()->ScreenBounds();
}

}  // namespace Taviolo
