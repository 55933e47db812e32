/*
 * Shows the arena lobby's state and turns button clicks into dispatched actions. Loading the
 * template connects the buttons, badges and timer, and the setters then fill in season, rank and
 * banners as data arrives. The timer's parent object doubles as state: whether it is active
 * decides if the countdown is ticked and if it can count as run out. Shutdown releases the
 * template's parts and the loaded textures.
 */
#include "social/pvp/lobby/pvp_lobby_view.h"

#include "app/services/feature_lock_controller.h"
#include "engine/core/strings.h"
#include "events/daily/widgets/daily_pvp_reward_widget.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "social/pvp/model/pvp_actions.h"

namespace Taviolo {

REGISTER_VIEW(PvpLobbyView);

using Action = DPvpLobbyViewAction::Type;

void PvpLobbyView::ViewAssetLoaded() {
    auto& fields = Fields();
    _badgingController->RegisterBadges(fields.Badges);
    fields.DailyPvpReward->Initialize(WidgetDependencies());
    fields.DailyPvpReward->GetButton()->Clicked.Add(
        {this,
         [this] { _dispatchSystem->Dispatch(DDailyPvpRewardAction{DDailyPvpRewardAction::Type::Claim}); }});
    // Pairs each plain button with its action so that one loop connects them all; the daily reward
    // has an action type of its own and is connected above.
    const std::pair<Ref<Button>, Action> buttons[] = {
        {fields.WeeklyRewardsButton, Action::WeeklyRewards},
        {fields.SeasonRewardsButton, Action::SeasonRewards},
        {fields.InventoryButton, Action::Inventory},
        {fields.ShipmentsButton, Action::Shipments},
        {fields.PassportButton, Action::Passport},
        {fields.LeaderboardButton, Action::Leaderboard},
    };
    for (const auto& [button, type] : buttons) {
        // The type is captured by value, since the handler outlives this loop and its array.
        button->Clicked.Add({this, [this, type] { _dispatchSystem->Dispatch(DPvpLobbyViewAction{type}); }});
    }
    _timerLabel = New<TimerLabel>(fields.TimerLabel, WidgetDependencies());
    // Stays hidden until SetPvpSeason finds a time still to come.
    fields.TimerParent->SetActive(false);
    // The lock state is read once here, so a feature unlocked later shows only when this runs
    // again.
    for (const Ref<UI::LockableFeature>& marker : fields.UiLockableFeatures) {
        marker->SetUnlocked(_featureLockController->IsUnlocked(marker->Feature(), false));
    }
}

void PvpLobbyView::ViewShuttingDown() {
    if (HasFields()) {
        auto& fields = Fields();
        for (const Ref<Button>& button :
             {fields.WeeklyRewardsButton, fields.SeasonRewardsButton, fields.InventoryButton,
              fields.ShipmentsButton, fields.PassportButton}) {
            button->Clicked.Clear();
        }
        fields.DailyPvpReward->GetButton()->Clicked.Clear();
        _badgingController->UnregisterBadges(fields.Badges);
        fields.DailyPvpReward->Shutdown();
    }
    // The registries belong to the view and not to its template, so they are unloaded even if no
    // fields were ever there.
    _rankIconRegistry->Unload();
    _leftBannerRegistry->Unload();
    _rightBannerRegistry->Unload();
    // Without the label, TickUpdate and HasSeasonTimeRunOut do nothing more than return.
    _timerLabel = nullptr;
}

Ref<DailyPvpRewardWidget> PvpLobbyView::DailyPvpRewardWidget() const {
    return HasFields() ? Fields().DailyPvpReward : nullptr;
}

// Chooses among three states. With a season ending at 100 and the next starting at 200, a clock at
// 50 counts down to 100 and shows the reward buttons; at 150 it counts down to 200 with the
// buttons hidden; at 250 both the countdown and the buttons are hidden.
void PvpLobbyView::SetPvpSeason(uint64_t seasonEndTime, uint64_t nextSeasonStartTime) {
    auto& fields = Fields();
    // Both limits are server times, so they are compared with the synced clock.
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const DateTime seasonEnd = Chronos::FromServerTimestampS(seasonEndTime);
    const DateTime nextSeasonStart = Chronos::FromServerTimestampS(nextSeasonStartTime);
    const bool seasonRunning = seasonEnd > now;
    if (seasonRunning || nextSeasonStart > now) {
        _timerLabel->SetExpireTimeUtc(seasonRunning ? seasonEnd : nextSeasonStart);
        // Refreshes the text right away, so that the timer does not appear with an old value until
        // the next tick.
        _timerLabel->TickUpdate();
        fields.TimerPrefixLabel->SetText(
            _lm->Localize(seasonRunning ? "PVP_LOBBY_SEASON_ENDS" : "PVP_LOBBY_SEASON_BEGINS"));
        fields.TimerParent->SetActive(true);
    } else {
        fields.TimerParent->SetActive(false);
    }
    // Set again when the countdown runs out and the season has been read again.
    fields.WeeklyRewardsButton->GetSceneObject()->SetActive(seasonRunning);
    fields.SeasonRewardsButton->GetSceneObject()->SetActive(seasonRunning);
}

void PvpLobbyView::SetPvpRank(const Gamedata::PvpRank* rank, uint64_t score) {
    auto& fields = Fields();
    // A null rank gives an empty icon name, which still goes through the load call below together
    // with the score.
    const std::string_view icon = rank ? Str(rank->Icon()) : std::string_view{};
    std::vector<Ref<RawImage>> icons;
    // The rank icons and score labels are optional in the template, so the missing ones are
    // skipped.
    for (const Ref<RawImage>& image : {fields.WeeklyPvpRankIcon, fields.SeasonPvpRankIcon}) {
        if (image) {
            icons.push_back(image);
        }
    }
    AssetUtil::LoadTextureAssetIntoRawImages(icon, _rankIconRegistry, 1.0f, icons);
    for (const Ref<Label>& label : {fields.WeeklyPvpScoreLabel, fields.SeasonPvpScoreLabel}) {
        if (label) {
            TextUtil::SetNumber(label, score);
        }
    }
}

// Asset and text are handled separately: a blank one leaves that part of the banner as it was and
// does not clear it.
void PvpLobbyView::SetBanner(const std::string& asset, const std::string& textKey,
                             const Ref<SingleAssetRegistry>& registry, const Ref<RawImage>& banner,
                             const Ref<Label>& label) {
    if (!Strings::IsBlank(asset)) {
        AssetUtil::LoadTextureAssetIntoRawImage(asset, registry, banner);
    }
    if (!Strings::IsBlank(textKey)) {
        label->SetText(_lm->Localize(textKey));
    }
}

// Each banner has its own registry, so loading one side's texture does not involve the other's. A
// null reply changes nothing.
void PvpLobbyView::SetPvpEvent(const Message<Serverproto::PvpLobbyResponse>& lobby) {
    if (!lobby) {
        return;
    }
    auto& fields = Fields();
    SetBanner(lobby->leftbannerasset(), lobby->leftbannertext(), _leftBannerRegistry, fields.LeftBanner,
              fields.LeftBannerText);
    SetBanner(lobby->rightbannerasset(), lobby->rightbannertext(), _rightBannerRegistry, fields.RightBanner,
              fields.RightBannerText);
    fields.DailyPvpReward->SetPvpRewardAsset(lobby->packasset());
}

void PvpLobbyView::ShowDailyPvpReward(bool show) {
    Fields().DailyPvpReward->GetSceneObject()->SetActive(show);
}

// The countdown must be showing: a hidden one belongs to no coming season time, and its expiry is
// not reported. Also callable before loading and after shutdown, when it returns false.
bool PvpLobbyView::HasSeasonTimeRunOut() const {
    return _timerLabel && HasFields() && Fields().TimerParent->IsActiveSelf() &&
           _timerLabel->HasExpiredRecently();
}

void PvpLobbyView::TickUpdate() {
    // The label exists only between loading and shutdown, so checking it first also keeps Fields
    // from being used outside that time.
    if (_timerLabel && Fields().TimerParent->IsActiveSelf()) {
        _timerLabel->TickUpdate();
    }
}

}  // namespace Taviolo
