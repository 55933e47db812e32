/*
 * Drives one level's row in the season pass list: its XP bar, its three reward boxes and the
 * button that buys the level. Initialize comes first and wires up slots, buttons and the cost
 * controller; SetData then decides from the player's XP whether the level is current or claimed,
 * and the boxes and purchase controls follow from that. SetLevelPurchaseCost and ShowVfx read the
 * active flags that SetData leaves behind, so they belong after it. Clicks and purchase steps
 * leave as one action type carrying the row's level index. Shutdown undoes the wiring.
 */
#include "events/season_pass/levels/passport_season_level_list_item.h"

#include "engine/tween/tweens.h"
#include "engine/tween/value_tween.h"
#include "events/season_pass/model/passport_season_actions.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/controls/button_confirmation.h"
#include "framework/controls/cost_button.h"
#include "framework/localization/localization_manager.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/services/cost_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "social/emotes/widgets/emote_widget.h"

namespace Taviolo {

REGISTER_TYPE(PassportSeasonLevelListItem);

namespace {

using ActionType = DPassportSeasonLevelListItemAction::Type;

/// The same hue with its brightness scaled: scaling every channel scales the HSV value alike.
Color ScaleValue(Color color, float multiplier) {
    // With a multiplier of 0.5, (0.8, 0.4, 0.2) becomes (0.4, 0.2, 0.1): the ratios between
    // channels stay, and alpha is left alone.
    return {color.r * multiplier, color.g * multiplier, color.b * multiplier, color.a};
}

}  // namespace

std::vector<PassportSeasonLevelListItem::RewardContainer*> PassportSeasonLevelListItem::Boxes() {
    // Pointers to the members themselves, so that loops change the real boxes and not copies. They
    // are valid only while this row lives.
    return {&_premiumReward, &_platinumReward, &_freeReward};
}

void PassportSeasonLevelListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _costController = dependencies->Resolve<CostController>();
    _costButtonAssetRegistry = New<SingleAssetRegistry>();
    for (RewardContainer* box : Boxes()) {
        for (const auto& slot : box->RewardItems) {
            slot->Initialize(dependencies, Ref<Object>(this));
        }
    }
    _premiumReward.Button->Clicked.Add({this, &PassportSeasonLevelListItem::PremiumClicked});
    _platinumReward.Button->Clicked.Add({this, &PassportSeasonLevelListItem::PlatinumClicked});
    _freeReward.Button->Clicked.Add({this, &PassportSeasonLevelListItem::FreeClicked});
    // The button gets no click handler of its own here: the cost controller is given both
    // outcomes, the purchase and the lack of funds.
    _costController->Register(_buyLevelButton, {this, &PassportSeasonLevelListItem::BuyLevelClicked},
                              {this, &PassportSeasonLevelListItem::InsufficientFunds});
    // The confirmation is optional, and each use of it in this class is guarded in the same way.
    if (_purchaseLevelConfirmation) {
        _purchaseLevelConfirmation->GetLabel()->SetText(_lm->Localize("BUTTON_CONFIRM"));
        _purchaseLevelConfirmation->ConfirmationInitiated.Add(
            {this, &PassportSeasonLevelListItem::ConfirmShowStarted});
        _purchaseLevelConfirmation->ConfirmationExpired.Add(
            {this, &PassportSeasonLevelListItem::ConfirmHideStarted});
    }
}

// The checks let this run on a row whose Initialize never created the controller or the registry.
// Clearing _costController at the end keeps a second call from unregistering the button again.
void PassportSeasonLevelListItem::Shutdown() {
    if (_purchaseLevelConfirmation) {
        _purchaseLevelConfirmation->ConfirmationInitiated.RemoveAllOf(this);
        _purchaseLevelConfirmation->ConfirmationExpired.RemoveAllOf(this);
    }
    if (_costController) {
        _costController->Unregister(_buyLevelButton);
    }
    if (_costButtonAssetRegistry) {
        _costButtonAssetRegistry->Unload();
    }
    for (RewardContainer* box : Boxes()) {
        for (const auto& slot : box->RewardItems) {
            slot->Shutdown();
        }
        if (box->Button) {
            box->Button->Clicked.RemoveAllOf(this);
        }
        ShutdownEmotes(*box);
    }
    // A tween still running would go on changing the fill image of a row that has been shut down.
    for (const auto& tween : {_fillTween, _previewFillTween}) {
        if (tween) {
            tween->Kill();
        }
    }
    _costController = nullptr;
}

void PassportSeasonLevelListItem::TickUpdate() {
    for (RewardContainer* box : Boxes()) {
        for (const auto& slot : box->RewardItems) {
            slot->TickUpdate();
        }
        for (const auto& emote : box->EmoteWidgets) {
            emote->TickUpdate();
        }
    }
}

// Shows the level for a given XP. With levelMinXp 1000, levelMaxXp 1500 and playerXp 1200, the
// label reads 200/500 and the bar fills to 0.4; at 1500 the level is claimed, the bar is full, and
// the label and buy container are hidden. Below 1000 the bar is empty.
void PassportSeasonLevelListItem::SetData(const Gamedata::PassportSeasonLevelRewards& rewards,
                                          int64_t playerXp, uint32_t levelMinXp, uint32_t levelMaxXp,
                                          bool isGold, bool isPlatinum) {
    _levelLabel->SetText(_lm->Localize("PASSPORT_SEASON_XP_PROGRESS_LEVEL", PassportLevelDataIndex()));
    const Color progressColor = isGold ? _premiumProgressColor : _freeProgressColor;
    _xpProgressFill->SetColor(progressColor);
    _xpProgressPreviewFill->SetColor(ScaleValue(progressColor, _previewFillColorVMultiplier));

    // The upper bound is exclusive, so XP exactly on a boundary belongs to the next level. It also
    // means that a current level has levelMaxXp above levelMinXp, which keeps the division by span
    // below from dividing by zero.
    const bool isCurrent = levelMinXp <= playerXp && playerXp < levelMaxXp;
    // The second test matters only for a level whose bounds are equal: with both at 1000, a player
    // at 1000 has not claimed it, and one at 1001 has.
    const bool isClaimed = playerXp >= levelMaxXp && playerXp > levelMinXp;
    _xpProgressLabel->GetSceneObject()->SetActive(isCurrent);
    _buyLevelContainer->SetActive(isCurrent);
    float fill = 0.0f;
    if (isCurrent) {
        const int64_t progress = playerXp - levelMinXp;
        const int64_t span = static_cast<int64_t>(levelMaxXp) - levelMinXp;
        _xpProgressLabel->SetText(fmt::format("{}/{}", progress, span));
        fill = static_cast<float>(progress) / static_cast<float>(span);
    } else if (isClaimed) {
        fill = 1.0f;
    }
    // Earlier animations are stopped before the fills are set, or they would overwrite the new
    // values on their next step.
    for (const auto& tween : {_fillTween, _previewFillTween}) {
        if (tween) {
            tween->Kill();
        }
    }
    _xpProgressFill->SetFillAmount(fill);
    _xpProgressPreviewFill->SetFillAmount(fill);

    // Turns a reward list into its length and an accessor. The accessor captures items by value
    // because it is called after this lambda has returned and its locals are gone.
    const auto tier = [](const auto* list) {
        const auto items = List(list);
        return std::pair{static_cast<int>(items.size()),
                         RewardAt([items](int i) -> const Gamedata::ItemCount* { return items[i]; })};
    };
    const auto [premiumCount, premiumAt] = tier(rewards.Premium());
    // A pass reward counts as claimed only if the level is done and the player has the pass, so
    // locked and claimed are never both on. The free box below is never locked.
    SetRewardContainerState(_premiumReward, !isGold, isClaimed && isGold, premiumCount, premiumAt);
    const auto [platinumCount, platinumAt] = tier(rewards.Platinum());
    SetRewardContainerState(_platinumReward, !isPlatinum, isClaimed && isPlatinum, platinumCount, platinumAt);
    const auto [freeCount, freeAt] = tier(rewards.Free());
    SetRewardContainerState(_freeReward, false, isClaimed, freeCount, freeAt);
}

// Fits any number of rewards into a fixed number of slots. With 3 rewards and 2 slots, the first
// two are shown and the multi-reward icon stands for the rest; with none, the whole container is
// hidden.
void PassportSeasonLevelListItem::SetRewardContainerState(RewardContainer& box, bool locked, bool claimed,
                                                          int rewardCount, const RewardAt& rewardAt) {
    const int slotCount = static_cast<int>(box.RewardItems.size());
    box.LockedIndicator->SetActive(locked);
    box.ClaimedIndicator->SetActive(claimed);
    box.Container->SetActive(rewardCount > 0);
    box.MultiRewardIcon->SetActive(rewardCount > slotCount);
    if (slotCount > 1) {
        const auto& scaled = rewardCount == 1 ? box.RewardItems[0] : box.RewardItems[1];
        scaled->GetTransform()->SetLocalScale(_singleRewardScale);
    }
    // SetData can run again on the same row, so the emotes of the previous rewards are shut down
    // before the loop collects new ones. Otherwise the list would keep growing and stale emotes
    // would still be ticked.
    ShutdownEmotes(box);
    for (int i = 0; i < slotCount; ++i) {
        const auto& slot = box.RewardItems[i];
        const bool shown = i < rewardCount;
        slot->GetSceneObject()->SetActive(shown);
        if (!shown) {
            continue;
        }
        // Reached only for i below rewardCount, which keeps the accessor's unchecked indexing
        // within the list.
        const Gamedata::ItemCount* reward = rewardAt(i);
        const auto* item = _gamedataDC->GetInventoryItem(reward->ItemId());
        slot->SetItem(item, static_cast<int64_t>(reward->Count()));
        slot->SetImageColor(locked ? _lockedRewardColor : Color::White());
        const auto emote = slot->GetComponentInChildren<EmoteWidget>();
        // The item may be null, and that has to be tested before its sub-data type is read.
        if (item != nullptr && item->SubData_type() == Gamedata::InventoryItemSubData::EmoteSubData &&
            emote) {
            emote->Initialize(_dependencies, Ref<Object>(this));
            emote->LoadEmote(item);
            emote->Play(true);
            // Remembered so that TickUpdate drives the emote and ShutdownEmotes can end it.
            box.EmoteWidgets.push_back(emote);
        }
    }
}

void PassportSeasonLevelListItem::ShutdownEmotes(RewardContainer& box) {
    for (const auto& emote : box.EmoteWidgets) {
        emote->Shutdown();
    }
    // Emptied so that calling this again does not shut the same emotes down twice.
    box.EmoteWidgets.clear();
}

void PassportSeasonLevelListItem::ShowPlatinumRewards(bool show) {
    _platinumRoot->SetActive(show);
}

void PassportSeasonLevelListItem::ShowVfx(bool show) {
    for (RewardContainer* box : Boxes()) {
        if (box->VfxRoot) {
            // An effect appears only around a box whose first slot is active, so a box without
            // rewards stays plain even when show is true.
            const bool firstSlotShown =
                !box->RewardItems.empty() && box->RewardItems[0]->GetSceneObject()->IsActiveSelf();
            box->VfxRoot->SetActive(show && firstSlotShown);
        }
    }
}

void PassportSeasonLevelListItem::SetLevelPurchaseCost(uint32_t price, uint64_t priceItemId,
                                                       std::string_view priceIconAssetId) {
    // SetData activates this container for the current level only, so for other rows no price is
    // set and no icon is loaded.
    if (!_buyLevelContainer->IsActiveSelf()) {
        return;
    }
    if (_purchaseLevelConfirmation) {
        // A confirmation already under way was for the earlier price, so it starts over before the
        // new cost is set.
        _purchaseLevelConfirmation->ResetState();
    }
    _buyLevelButton->SetCost(price, priceItemId);
    AssetUtil::LoadTextureAssetIntoRawImage(priceIconAssetId, _costButtonAssetRegistry,
                                            _buyLevelButton->CostImage());
}

// Animates either the real bar or its preview, each with its own tween, so the two can run side by
// side. A new call replaces the earlier tween of that bar, even one still waiting out its delay.
void PassportSeasonLevelListItem::AnimateXpFill(float endValue, float duration, float delay, bool preview) {
    const Ref<Image>& fill = preview ? _xpProgressPreviewFill : _xpProgressFill;
    Ref<ValueTween>& tween = preview ? _previewFillTween : _fillTween;
    if (tween) {
        tween->Kill();
    }
    tween = Tweens::Fill(fill, endValue, duration)->SetEase(Ease::Linear)->SetDelay(delay);
}

// Maps the three known ids to the button of their box; any other id gives null, which callers must
// expect.
Ref<RectTransform> PassportSeasonLevelListItem::GetDynamicPointAtObject(std::string_view pointAtId) const {
    const RewardContainer* box = pointAtId == "*premium"    ? &_premiumReward
                                 : pointAtId == "*free"     ? &_freeReward
                                 : pointAtId == "*platinum" ? &_platinumReward
                                                            : nullptr;
    return box != nullptr ? box->Button->GetRectTransform() : nullptr;
}

void PassportSeasonLevelListItem::Dispatch(ActionType type) {
    // The level index is read at the moment of the click, so the action names the level that the
    // row stands for then.
    _dispatch->Dispatch(DPassportSeasonLevelListItemAction{type, PassportLevelDataIndex()});
}

void PassportSeasonLevelListItem::PremiumClicked() {
    Dispatch(ActionType::PremiumClicked);
}

void PassportSeasonLevelListItem::PlatinumClicked() {
    Dispatch(ActionType::PlatinumClicked);
}

void PassportSeasonLevelListItem::FreeClicked() {
    Dispatch(ActionType::FreeClicked);
}

void PassportSeasonLevelListItem::BuyLevelClicked() {
    Dispatch(ActionType::BuyLevelClicked);
}

void PassportSeasonLevelListItem::InsufficientFunds() {
    // Sends the same action as an expired confirmation, so listeners see the purchase attempt end
    // in the same way in both cases.
    Dispatch(ActionType::BuyLevelConfirmHideStarted);
}

void PassportSeasonLevelListItem::ConfirmShowStarted() {
    Dispatch(ActionType::BuyLevelConfirmShowStarted);
}

void PassportSeasonLevelListItem::ConfirmHideStarted() {
    Dispatch(ActionType::BuyLevelConfirmHideStarted);
}

}  // namespace Taviolo
