/*
 * Shows the lobby from a server response and reports button presses as DKothLobbyViewAction
 * messages, leaving the work behind them to whoever handles those. ViewAssetLoaded wires the
 * buttons and builds the timers, SetData fills the widgets, TickUpdate runs the clocks, and
 * ViewShuttingDown takes the wiring apart. SetData relies on the timers, so it has to come after
 * loading. Two separate locks exist: the attack cooldown disables the battle buttons, and the
 * refresh lock disables only the button that asks for new opponents.
 */
#include "social/pvp/koth/koth_lobby_view.h"

#include "engine/core/saturating.h"
#include "engine/core/strings.h"
#include "engine/scene/scene_object.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/widgets/player_rank_sprite_lookup.h"
#include "player/model/player_domain_controller.h"
#include "social/club/widgets/club_support_request_button.h"
#include "social/pvp/koth/koth_lobby_opponent_widget.h"
#include "social/pvp/model/koth_actions.h"

namespace Taviolo {

REGISTER_VIEW(KothLobbyView);

namespace {

constexpr std::string_view POINT_AT_OPPONENT_NAME = "*opponent_name";
constexpr std::string_view POINT_AT_OPPONENT_POWER = "*opponent_power";
constexpr std::string_view POINT_AT_OPPONENT_BATTLE = "*opponent_battle";

}  // namespace

// Takes the action type as an int because the header doesn't include the actions header, and a
// nested enum can't be declared ahead of its class. Callers cast to int and this casts back.
void KothLobbyView::Send(int type) {
    _dispatchSystem->Dispatch(DKothLobbyViewAction{static_cast<DKothLobbyViewAction::Type>(type)});
}

void KothLobbyView::ViewAssetLoaded() {
    auto& fields = Fields();
    using enum DKothLobbyViewAction::Type;
    const auto sends = [this](DKothLobbyViewAction::Type type) {
        // The type is captured by value, since the action runs long after this lambda's parameter
        // is gone.
        return Action{this, [this, type] { Send(static_cast<int>(type)); }};
    };
    fields.RewardsButton->Clicked.Add(sends(Rewards));
    fields.InventoryButton->Clicked.Add(sends(Inventory));
    // This button and the battle history button are optional fields, so a layout may lack them.
    if (fields.LeaderboardButton) {
        fields.LeaderboardButton->Clicked.Add(sends(Leaderboard));
    }
    fields.RefreshOpponentsButton->Clicked.Add({this, &KothLobbyView::RefreshOpponents});
    fields.RefreshCooldownButton->Clicked.Add(sends(RefreshCooldown));
    fields.RefreshCooldownForAdButton->Clicked.Add(sends(RefreshCooldownForAd));
    fields.SetDefenseButton->Clicked.Add(sends(SetDefense));
    fields.InfoButton->Clicked.Add({this, &KothLobbyView::ToggleInfo});
    for (const Ref<Button>& close : fields.InfoCloseButtons) {
        close->Clicked.Add({this, &KothLobbyView::ToggleInfo});
    }
    if (fields.BattleHistoryButton) {
        fields.BattleHistoryButton->Clicked.Add(sends(BattleHistory));
    }
    fields.ShipmentButton->Clicked.Add(sends(Shipment));
    // Info starts hidden whatever the layout says, so the first press of the info button opens it.
    // ToggleInfo only flips the current state.
    fields.InfoContainer->SetActive(false);
    for (const Ref<KothLobbyOpponentWidget>& widget : fields.OpponentWidgets) {
        widget->Initialize(WidgetDependencies());
    }
    fields.ClubSupportRequestButton->Initialize(WidgetDependencies(), Ref<Object>(this));
    fields.ClubSupportRequestButton->SetRequestType(Serverproto::CLUB_SUPPORT_REQUEST_KOTH_ATTEMPT);
    // The timers write into labels of the loaded asset, so they can't be built before this point.
    _cooldownTimer = New<TimerLabel>(fields.CooldownTimerLabel, WidgetDependencies());
    _payoutCountdownTimer = New<TimerLabel>(fields.RewardPayoutTime, WidgetDependencies());
    _badgingController->RegisterBadges(fields.Badges);
}

void KothLobbyView::ViewShuttingDown() {
    // The timers are dropped before the fields check, so they go even when no fields are present.
    _cooldownTimer = nullptr;
    _payoutCountdownTimer = nullptr;
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    // The cost button is converted to Ref<Button> because a braced list in a range-for needs one
    // element type. The null test in the loop covers the optional buttons. A button newly wired in
    // ViewAssetLoaded belongs in this list too.
    for (const Ref<Button>& button :
         {fields.RewardsButton, fields.InventoryButton, fields.LeaderboardButton,
          fields.RefreshOpponentsButton, Ref<Button>(fields.RefreshCooldownButton),
          fields.RefreshCooldownForAdButton, fields.SetDefenseButton, fields.InfoButton,
          fields.BattleHistoryButton, fields.ShipmentButton}) {
        if (button) {
            button->Clicked.Clear();
        }
    }
    for (const Ref<Button>& close : fields.InfoCloseButtons) {
        close->Clicked.Clear();
    }
    for (const Ref<KothLobbyOpponentWidget>& widget : fields.OpponentWidgets) {
        widget->Shutdown();
    }
    fields.ClubSupportRequestButton->Shutdown();
    _badgingController->UnregisterBadges(fields.Badges);
}

void KothLobbyView::SetData(const Serverproto::KothLobbyResponse& data, uint64_t defensePowerRating,
                            const google::protobuf::RepeatedPtrField<Serverproto::ItemCount>& dailyPayout) {
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    if (fields.RankIcon) {
        // The rank is clamped to the int range, not wrapped, so a huge rank can't turn negative.
        // Without a lookup the icon's sprite is cleared.
        fields.RankIcon->SetSprite(fields.RankSpriteLookup ? fields.RankSpriteLookup->GetRankSprite(
                                                                 Saturating::Cast<int>(data.player_rank()))
                                                           : nullptr);
    }
    fields.PlayerRankLabel->SetText(_lm->Localize("KOTH_LOBBY_PLAYER_RANK", data.player_rank()));
    fields.PlayerDefensePower->SetText(_lm->Localize("KOTH_LOBBY_PLAYER_POWER", defensePowerRating));

    const KothLobbyRules::Attempts attempts = KothLobbyRules::CountAttempts(
        _gamedataDc->Constants().KothNumDailyAttacks(), data.attempts_remaining());
    fields.AttemptsLabel->SetText(
        _lm->Localize("KOTH_LOBBY_ATTEMPTS_REMAINING", attempts.Used, attempts.Total));

    // Opponents map to widgets by index. With three widgets and two opponents, widgets 0 and 1 are
    // filled and widget 2 is hidden, keeping its old data; with four opponents the fourth isn't
    // shown.
    for (size_t i = 0; i < fields.OpponentWidgets.size(); ++i) {
        const bool shown = i < static_cast<size_t>(data.opponents_size());
        fields.OpponentWidgets[i]->GetSceneObject()->SetActive(shown);
        if (shown) {
            fields.OpponentWidgets[i]->SetData(data.opponents(static_cast<int>(i)));
        }
    }

    // The new end time has to be set before HasExpired is read, or the battle buttons would follow
    // the previous response's cooldown.
    _cooldownTimer->SetExpireTimeUtc(KothLobbyRules::CooldownDisplayEnd(data.cooldown_end_time()));
    _cooldownTimer->TickUpdate();
    EnableCooldown(!_cooldownTimer->HasExpired());

    fields.RefreshCooldownContainer->SetActive(KothLobbyRules::ShowsCooldownClear(data.attempts_remaining()));
    if (const Gamedata::ItemCount* cost = _gamedataDc->Constants().KothAttackCooldownResetCost()) {
        fields.RefreshCooldownButton->SetCost(cost->Count(), cost->ItemId());
        // If the cost item isn't found, the button still gets its price and the image is left as
        // it was.
        if (const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(cost->ItemId(), false)) {
            AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _assetRegistry,
                                                    fields.RefreshCooldownButton->CostImage());
        }
    }
    fields.ClubSupportRequestButton->SetRequestType(Serverproto::CLUB_SUPPORT_REQUEST_KOTH_ATTEMPT);
    fields.ClubSupportRequestButton->GetSceneObject()->SetActive(
        KothLobbyRules::ShowsClubSupport(data.attempts_remaining()));

    // Before a player is loaded, the timestamp falls back to 0.
    const auto& player = _playerDC->Player();
    _payoutCountdownTimer->SetExpireTimeUtc(
        Chronos::FromServerTimestampS(player ? player->koth_payout_timestamp() : 0));

    // Icons and amounts are pairs sharing an index, and the loop is bounded by the icons alone.
    // Lists of unequal length are skipped whole, since the longer one would index past the end of
    // the other.
    if (fields.RewardIcon.size() == fields.RewardAmount.size()) {
        for (size_t i = 0; i < fields.RewardIcon.size(); ++i) {
            const bool shown = i < static_cast<size_t>(dailyPayout.size());
            fields.RewardIcon[i]->GetSceneObject()->SetActive(shown);
            fields.RewardAmount[i]->GetSceneObject()->SetActive(shown);
            // Both halves of an unused pair are already hidden here, and reading the payout at
            // this index would run past its end.
            if (!shown) {
                continue;
            }
            const Serverproto::ItemCount& reward = dailyPayout.Get(static_cast<int>(i));
            TextUtil::SetAbbreviatedNumber(fields.RewardAmount[i], reward.count());
            if (const Gamedata::InventoryItem* item =
                    _gamedataDc->GetInventoryItem(reward.item_id(), false)) {
                AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _assetRegistry,
                                                        fields.RewardIcon[i]);
            }
        }
    }
}

void KothLobbyView::EnableCooldown(bool enable) {
    // Recorded before the fields check, so IsCooldownShown reports the last request even when
    // there is nothing to draw.
    _cooldownShown = enable;
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    fields.CooldownContainer->SetActive(enable);
    // Covers hidden widgets too, so a battle button is in the right state when its card appears.
    for (const Ref<KothLobbyOpponentWidget>& widget : fields.OpponentWidgets) {
        widget->BattleButton()->SetInteractable(!enable);
    }
}

void KothLobbyView::TickUpdate() {
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    // Once the cooldown runs out this branch unlocks the battle buttons and clears the flag, so it
    // happens once per cooldown and needs no new server response.
    if (_cooldownShown && _cooldownTimer) {
        _cooldownTimer->TickUpdate();
        if (_cooldownTimer->HasExpired()) {
            EnableCooldown(false);
        }
    }
    // The button disabled by RefreshOpponents comes back when the lock reports its end. The lock
    // advances only here, after the fields check, so it stands still while there are no fields.
    if (_refreshOpponentsCooldownS.Tick(Chronos::UnscaledDeltaTimeS())) {
        fields.RefreshOpponentsButton->SetInteractable(true);
    }
    fields.ClubSupportRequestButton->TickUpdate();
    if (_payoutCountdownTimer) {
        _payoutCountdownTimer->TickUpdate();
        // The payout label is hidden once its countdown expires and returns if SetData supplies a
        // later time.
        fields.RewardPayoutTime->GetSceneObject()->SetActive(!_payoutCountdownTimer->HasExpired());
    }
}

bool KothLobbyView::IsInfoShown() const {
    return HasFields() && Fields().InfoContainer->IsActiveSelf();
}

// Serves the info button and the close buttons alike by inverting the container's own active flag.
// The message is sent after the change, so a handler that asks IsInfoShown gets the new state.
void KothLobbyView::ToggleInfo() {
    if (!HasFields()) {
        return;
    }
    const bool shown = !Fields().InfoContainer->IsActiveSelf();
    Fields().InfoContainer->SetActive(shown);
    Send(static_cast<int>(shown ? DKothLobbyViewAction::Type::ShowInfo
                                : DKothLobbyViewAction::Type::HideInfo));
}

// The button is disabled at once, without waiting for a reply, and stays so until TickUpdate sees
// the lock end.
void KothLobbyView::RefreshOpponents() {
    Send(static_cast<int>(DKothLobbyViewAction::Type::RefreshOpponents));
    if (HasFields()) {
        Fields().RefreshOpponentsButton->SetInteractable(false);
    }
    _refreshOpponentsCooldownS.Start();
}

void KothLobbyView::ProcessBackButton() {
    // An open info panel uses up the back press; only a press with the panel closed reaches the
    // base class.
    if (IsInfoShown()) {
        ToggleInfo();
        return;
    }
    AStandardView::ProcessBackButton();
}

Ref<KothLobbyOpponentWidget> KothLobbyView::ShownFirstOpponent() const {
    if (!HasFields() || Fields().OpponentWidgets.empty()) {
        return nullptr;
    }
    const Ref<KothLobbyOpponentWidget>& first = Fields().OpponentWidgets.front();
    // A hidden widget may hold the data of an earlier opponent, so it doesn't count as shown.
    return first->GetSceneObject()->IsActiveSelf() ? first : nullptr;
}

// Maps an id to a part of the first opponent's card. The ids must match exactly, asterisk
// included; an unknown id, or no shown opponent, gives null.
Ref<RectTransform> KothLobbyView::GetDynamicPointAtObject(std::string_view pointAtId) {
    const Ref<KothLobbyOpponentWidget> first = ShownFirstOpponent();
    if (!first) {
        return nullptr;
    }
    if (pointAtId == POINT_AT_OPPONENT_NAME) {
        return first->NameLabel()->GetRectTransform();
    }
    if (pointAtId == POINT_AT_OPPONENT_POWER) {
        return first->PowerLabel()->GetRectTransform();
    }
    if (pointAtId == POINT_AT_OPPONENT_BATTLE) {
        return first->BattleButton()->GetRectTransform();
    }
    return nullptr;
}

}  // namespace Taviolo
