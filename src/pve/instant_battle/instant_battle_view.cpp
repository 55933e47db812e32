/*
 * Runs the window where a player picks how many instant battles to fight and then sees what they
 * won. SetDataForAttemptState resets the window and shows one of several states: battle buttons, a
 * refresh button, a countdown or a message that no refreshes remain. Each battle button carries a
 * BattleClick made when the state was set, and a tap either dispatches an attempt or switches to a
 * refresh state. SetWindowContext switches between the prompt and the reward list; for the prompt
 * it reads the cost item that SetDataForAttemptState stored, so that call has to come first.
 */
#include "pve/instant_battle/instant_battle_view.h"

#include <utility>

#include "engine/core/saturating.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "pve/instant_battle/instant_battle_reward_rows.h"
#include "store/model/item_find_tracker.h"

namespace Taviolo {

REGISTER_VIEW(InstantBattleView);

void InstantBattleView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    _rewards.reserve(INITIAL_REWARD_CAPACITY);
    _dispatchSystem->Register(this);
    SerializedFields& fields = Fields();
    fields.RefreshAttemptsButton->Clicked.Add({this, [this] {
                                                   _dispatchSystem->Dispatch(DInstantBattleViewAction{
                                                       DInstantBattleViewAction::Type::RefreshAttempts});
                                               }});
    // Rows get this scroll list as owner, which is what the tap handler below compares against.
    fields.RewardsScrollRect->Initialize<InventoryItemListItem>(
        {this, &InstantBattleView::BindReward}, {this, [this](const Ref<InventoryItemListItem>& row) {
                                                     row->Initialize(WidgetDependencies(),
                                                                     Ref<Object>(Fields().RewardsScrollRect));
                                                 }});
    // These stay hidden until an attempt state decides which of them applies.
    EngineUtil::SetActive(fields.NoAttemptRefreshesLabel, false);
    EngineUtil::SetActive(fields.RefreshAttemptsButton, false);
    EngineUtil::SetActive(fields.AttemptsRemainingLabel, false);
}

void InstantBattleView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    // Handlers can be cleared only where fields exist; the timer, the icon registry and the base
    // are dealt with regardless.
    if (HasFields()) {
        SerializedFields& fields = Fields();
        fields.RefreshAttemptsButton->Clicked.Clear();
        for (const Ref<CostButton>& button : fields.AllAttemptButtons) {
            button->Clicked.Clear();
        }
        fields.RewardsScrollRect->Shutdown();
    }
    _cooldownTimer = nullptr;
    _entryCostIconRegistry->Unload();
    APopupView::ViewShuttingDown();
}

void InstantBattleView::TickUpdate() {
    // A timer exists only while a countdown is on show; in the other states there is nothing to
    // tick.
    if (_cooldownTimer) {
        _cooldownTimer->TickUpdate();
    }
}

// --- The attempt state

void InstantBattleView::SetDataForAttemptState(const AttemptState& state) {
    SerializedFields& fields = Fields();
    // Everything a former state may have shown is put back first, since the helpers below mostly
    // switch on what they need. The two button containers exclude each other: a capped state shows
    // one, an uncapped state the other.
    EngineUtil::SetActive(fields.RefreshAttemptsButton, false);
    EngineUtil::SetActive(fields.NoAttemptRefreshesLabel, false);
    EngineUtil::SetActive(fields.AttemptsButtonContainer.Root, state.AttemptsCapped);
    EngineUtil::SetActive(fields.NoAttemptsButtonContainer.Root, !state.AttemptsCapped);
    EngineUtil::SetActive(fields.AttemptCooldownNode, false);
    _cooldownTimer = nullptr;
    // AddClick adds a handler and does not replace the old one. Without this clearing, a second
    // state would leave each button with two handlers and one tap would ask for two attempts.
    for (const Ref<CostButton>& button : fields.AllAttemptButtons) {
        button->Clicked.Clear();
    }
    // Stored before ShowCapped or ShowUncapped runs, because both read the item to decide whether
    // costs are shown.
    _entryCostItem = state.BattleEntryCostItem;
    _entryCostAmount = state.AttemptCostCount;
    if (_entryCostItem != nullptr) {
        // The buttons show the same item beside their costs. One load fills them all: the registry keeps one
        // request at a time.
        std::vector<Ref<RawImage>> icons = fields.EntryCostIcons;
        for (const Ref<CostButton>& button : fields.AllAttemptButtons) {
            icons.push_back(button->CostImage());
        }
        AssetUtil::LoadTextureAssetIntoRawImages(Str(_entryCostItem->Icon()), _entryCostIconRegistry.Get(),
                                                 1.0f, icons);
        fields.EntryCostAmountLabel->SetText(TextUtil::FormatNumber(_entryCostAmount));
    }
    if (state.AttemptsCapped) {
        ShowCapped(state);
    } else {
        ShowUncapped(state);
    }
}

void InstantBattleView::ShowCapped(const AttemptState& state) {
    SerializedFields& fields = Fields();
    // True only if a time is present and still ahead, which is why the branches below may
    // dereference it once they know the battles are cooling down.
    const bool cooling =
        state.NextAttemptAvailableTime && Chronos::SyncedRealTimeUtc() < *state.NextAttemptAvailableTime;
    EngineUtil::SetActive(fields.AttemptsRemainingLabel, true);
    fields.AttemptsRemainingLabel->SetText(
        _lm->Localize("INSTANT_BATTLE_ATTEMPTS_REMAINING", state.AttemptsMax));
    // With no attempts left, a possible refresh wins over everything else, even a running
    // cooldown. For example, 0 attempts with 2 refreshes left gives the refresh button; 0
    // attempts, a refresh cap and 0 refreshes left gives the countdown if the next time is ahead,
    // else the message that no refreshes remain.
    if (state.AttemptsMax == 0) {
        if (state.AttemptRefreshesRemaining > 0 || !state.AttemptRefreshesCapped) {
            ShowRefreshOption();
        } else if (!cooling) {
            ShowNoRefreshesMessage();
        } else {
            ShowCooldownMessage(*state.NextAttemptAvailableTime);
        }
        return;
    }
    // A cooldown hides the buttons even when attempts remain.
    if (cooling) {
        ShowCooldownMessage(*state.NextAttemptAvailableTime);
        return;
    }
    const AttemptButtonContainer& buttons = fields.AttemptsButtonContainer;
    buttons.SingleUse->SetText(_lm->Localize("INSTANT_BATTLE_NUM_USE_LABEL", 1));
    buttons.MaxUse->SetText(_lm->Localize("INSTANT_BATTLE_MAX_USE_AMOUNT_LABEL", state.AttemptsMax));
    // Both buttons share all values but the count. From here on AttemptsMax is at least 1, so
    // neither count exceeds it.
    const auto click = [&](uint64_t count) {
        return BattleClick{.Capped = true,
                           .Maximum = state.AttemptsMax,
                           .Count = count,
                           .Cost = state.AttemptCostCount,
                           .RefreshesRemaining = state.AttemptRefreshesRemaining,
                           .RefreshesCapped = state.AttemptRefreshesCapped};
    };
    AddClick(buttons.SingleUse, click(1));
    AddClick(buttons.MaxUse, click(state.AttemptsMax));
    if (_entryCostItem != nullptr) {
        ShowCost(buttons.SingleUse, state.AttemptCostCount, false);
        // The cost is widened to 64 bits before multiplying, so a product beyond 32 bits is not
        // cut: 100,000 for each of 50,000 battles comes to 5,000,000,000.
        ShowCost(buttons.MaxUse, uint64_t{state.AttemptCostCount} * state.AttemptsMax, false);
    } else {
        buttons.SingleUse->DisableCost();
        buttons.MaxUse->DisableCost();
    }
}

void InstantBattleView::ShowUncapped(const AttemptState& state) {
    SerializedFields& fields = Fields();
    EngineUtil::SetActive(fields.AttemptsRemainingLabel, false);
    // The defaults stand unless gamedata has both the constants and their instant battle block;
    // then both counts are taken from there.
    uint32_t minCount = DEFAULT_MIN_ATTEMPT_COUNT;
    uint32_t increasedCount = DEFAULT_INCREASE_ATTEMPT_COUNT;
    if (const Gamedata::Constants* constants = _gamedataDc->GetConstants()) {
        if (const Gamedata::InstantBattleConstants* counts = constants->InstantBattleConstants()) {
            minCount = counts->MinAttemptCount();
            increasedCount = counts->IncreasedAttemptCount();
        }
    }
    const NoAttemptButtonContainer& buttons = fields.NoAttemptsButtonContainer;
    buttons.MinUse->SetText(_lm->Localize("INSTANT_BATTLE_NUM_USE_LABEL", minCount));
    buttons.IncreasedUse->SetText(_lm->Localize("INSTANT_BATTLE_NUM_USE_LABEL", increasedCount));
    // With neither a cost nor a cap nothing would limit the battles. Returning here leaves the
    // buttons without handlers, as the old ones were cleared and none are added yet.
    if (_entryCostItem == nullptr) {
        LogWarning("Invalid InstantBattleView state. No cost and no attempt cap.");
        buttons.MinUse->DisableCost();
        buttons.IncreasedUse->DisableCost();
        buttons.MaxUse->DisableCost();
        return;
    }
    const int64_t balance = _playerDc->GetItemCount(_entryCostItem->Id());
    const uint64_t cost = state.AttemptCostCount;
    // Whole battles the balance pays for: 17 items at 5 each give 3. A cost of 0 would divide by
    // zero, and a negative balance would turn into a huge number in the cast, so both give 0.
    const uint64_t affordable = cost == 0 || balance <= 0 ? 0 : static_cast<uint64_t>(balance) / cost;
    // The balance is signed and the cost unsigned. std::cmp_less compares their real values, where
    // a plain comparison would take a negative balance for a huge one. A balance of 4 against a
    // cost of 5 gives the label without a number; 5 against 5 gives the one with 1.
    if (std::cmp_less(balance, cost)) {
        buttons.MaxUse->SetText(_lm->Localize("INSTANT_BATTLE_MAX_USE_LABEL"));
    } else {
        buttons.MaxUse->SetText(_lm->Localize("INSTANT_BATTLE_MAX_USE_AMOUNT_LABEL", affordable));
    }
    // Maximum is what the balance affords, not an attempt limit. BattleClicked does not hold
    // uncapped counts against it; the dispatched action carries it along with the count.
    const auto click = [&](uint64_t count) {
        return BattleClick{.Capped = false,
                           .Maximum = affordable,
                           .Count = count,
                           .Cost = cost,
                           .RefreshesRemaining = state.AttemptRefreshesRemaining,
                           .RefreshesCapped = state.AttemptRefreshesCapped};
    };
    AddClick(buttons.MinUse, click(minCount));
    AddClick(buttons.IncreasedUse, click(increasedCount));
    AddClick(buttons.MaxUse, click(affordable));
    ShowCost(buttons.MinUse, Saturating::Mul<uint64_t>(cost, minCount), false);
    ShowCost(buttons.IncreasedUse, Saturating::Mul<uint64_t>(cost, increasedCount), false);
    // Since affordable was rounded down, this total stays within a positive balance: 3 battles at
    // 5 take 15 of 17. It is the one cost shown abbreviated.
    ShowCost(buttons.MaxUse, Saturating::Mul<uint64_t>(cost, affordable), true);
}

void InstantBattleView::ShowCost(const Ref<CostButton>& button, uint64_t cost, bool abbreviated) {
    // The cost given is the total for the button, not the price of one battle. An id of 0 stands
    // for no item.
    const uint64_t itemId = _entryCostItem != nullptr ? _entryCostItem->Id() : 0;
    if (abbreviated) {
        button->SetAbbreviatedCost(cost, itemId, AbbreviationLevel::Thousands);
    } else {
        button->SetCost(cost, itemId);
    }
}

// Leaves AttemptsRemainingLabel as it is, so the count of 0 that ShowCapped has just written stays
// visible beside the refresh button.
void InstantBattleView::ShowRefreshOption() {
    SerializedFields& fields = Fields();
    EngineUtil::SetActive(fields.RefreshAttemptsButton, true);
    EngineUtil::SetActive(fields.AttemptsButtonContainer.Root, false);
    EngineUtil::SetActive(fields.NoAttemptsButtonContainer.Root, false);
    EngineUtil::SetActive(fields.NoAttemptRefreshesLabel, false);
}

void InstantBattleView::ShowNoRefreshesMessage() {
    SerializedFields& fields = Fields();
    EngineUtil::SetActive(fields.RefreshAttemptsButton, false);
    EngineUtil::SetActive(fields.AttemptsButtonContainer.Root, false);
    EngineUtil::SetActive(fields.NoAttemptsButtonContainer.Root, false);
    // Unlike the refresh option, this state hides the attempt count too, leaving the message by
    // itself.
    EngineUtil::SetActive(fields.AttemptsRemainingLabel, false);
    EngineUtil::SetActive(fields.NoAttemptRefreshesLabel, true);
}

void InstantBattleView::ShowCooldownMessage(DateTime nextTime) {
    SerializedFields& fields = Fields();
    EngineUtil::SetActive(fields.AttemptsRemainingLabel, false);
    EngineUtil::SetActive(fields.AttemptsButtonContainer.Root, false);
    EngineUtil::SetActive(fields.NoAttemptsButtonContainer.Root, false);
    EngineUtil::SetActive(fields.AttemptCooldownNode, true);
    // A new timer is made for each countdown. It gets its end time first and is ticked at once, so
    // the label need not wait for the next TickUpdate to be brought up to date.
    _cooldownTimer =
        New<TimerLabel>(fields.AttemptCooldownLabel, WidgetDependencies(), "EVENT_BATTLE_TIMER_RESET_NOW");
    _cooldownTimer->SetExpireTimeUtc(nextTime);
    _cooldownTimer->TickUpdate();
}

void InstantBattleView::AddClick(const Ref<CostButton>& button, const BattleClick& click) {
    // The click is captured by value: callers pass temporaries that are gone long before the
    // button is tapped.
    button->Clicked.Add({this, [this, click] { BattleClicked(click); }});
}

void InstantBattleView::BattleClicked(const BattleClick& click) {
    // Only capped clicks are checked. A maximum of 2 with a count of 3 would dispatch nothing and
    // show the refresh button or the message, by the same refresh rule as in ShowCapped.
    if (click.Capped && (click.Maximum == 0 || click.Maximum < click.Count)) {
        if (!click.RefreshesCapped || click.RefreshesRemaining > 0) {
            ShowRefreshOption();
        } else {
            ShowNoRefreshesMessage();
        }
        return;
    }
    // The cost item is read at the tap rather than kept in the click. The two still match, because
    // SetDataForAttemptState clears the handlers whenever it stores another item.
    _dispatchSystem->Dispatch(DInstantBattleViewAction{DInstantBattleViewAction::Type::InstantBattleAttempt,
                                                       click.Count, click.Cost, click.Maximum, click.Capped,
                                                       _entryCostItem});
}

// --- The window's two faces

void InstantBattleView::SetWindowContext(const WindowContext& context) {
    SerializedFields& fields = Fields();
    switch (context.ContextType) {
        case WindowContext::Type::InitialAttempt:
            EngineUtil::SetActive(fields.RewardScrollRoot, false);
            // Exactly one prompt is shown, chosen by the stored cost item. The old rewards stay in
            // the vector and only their root is hidden.
            EngineUtil::SetActive(fields.SelectPrompt, _entryCostItem != nullptr);
            EngineUtil::SetActive(fields.NoCostSelectPrompt, _entryCostItem == nullptr);
            break;
        case WindowContext::Type::Rewards:
            EngineUtil::SetActive(fields.RewardScrollRoot, true);
            EngineUtil::SetActive(fields.SelectPrompt, false);
            EngineUtil::SetActive(fields.NoCostSelectPrompt, false);
            // The rows are replaced before their number is announced, as BindReward indexes into
            // them.
            _rewards = InstantBattleRewardRows::Listed(context.Rewards, *_gamedataDc);
            fields.RewardsScrollRect->SetDataCount(static_cast<int>(_rewards.size()));
            break;
    }
}

void InstantBattleView::BindReward(const Ref<InventoryItemListItem>& row, int index) {
    InstantBattleRewardRows::Bind(*row, At(_rewards, index), *_gamedataDc, *_itemFindTracker, *_playerDc);
}

void InstantBattleView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Item taps from other lists reach this handler too; only those owned by this list open the
    // details.
    if (action.OwnerIdentifier == Ref<Object>(Fields().RewardsScrollRect)) {
        _dispatchSystem->Dispatch(InventoryItemDetailsController::Request(action.ItemId, true));
    }
}

void InstantBattleView::HandleDispatchAction(DPlayerLevelUpPopupShown) {
    // The wins that raised the level are listed beneath the level's card, and wait there until it closes:
    // closing them with it would lose what the player won.
    if (HasFields() && Fields().RewardScrollRoot->IsActiveSelf()) {
        return;
    }
    ClosePopupView();
}

}  // namespace Taviolo
