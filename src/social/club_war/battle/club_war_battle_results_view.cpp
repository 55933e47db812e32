/*
 * Fills the results screen from the transition context: the alert, both clubs' score cards and the
 * reason the battle ended. Buttons do not navigate by themselves; they dispatch an action that the
 * results controller acts on. What `ViewAssetLoaded` binds, `ViewShuttingDown` releases, in the
 * base and in the victory view alike. The victory view adds a button for the daily activities and
 * a firework sound that its tick repeats.
 */
#include "social/club_war/battle/club_war_battle_results_view.h"

#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "gamedata/server_enums.h"
#include "social/club_war/battle/club_war_battle_actions.h"
#include "social/club_war/widgets/club_war_team_hud_widget.h"

namespace Taviolo {

REGISTER_VIEW(ClubWarBattleResultsVictoryView);
REGISTER_VIEW(ClubWarBattleResultsDefeatView);

using Reason = BattleUpdate::BattleEnded::Reason;

// Null means there is no text for the reason; `SetData` then leaves the label empty instead of
// looking up a key.
const char* AClubWarBattleResultsView::EndReasonKey(Reason reason) {
    switch (reason) {
        case BattleUpdate::BattleEnded::TurnLimitReached:
            return "BATTLE_END_REASON_TURN_LIMIT_REACHED";
        case BattleUpdate::BattleEnded::AllyDied:
            return "BATTLE_END_REASON_ALLY_DIED";
        case BattleUpdate::BattleEnded::Forfeit:
            return "BATTLE_END_REASON_FORFEIT";
        default:
            return nullptr;
    }
}

void AClubWarBattleResultsView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    auto& fields = Fields();
    using Type = DClubWarBattleResultsViewAction::Type;
    fields.ContinueButton->Clicked.Add({this, [this] { Choose(static_cast<int>(Type::Continue)); }});
    fields.InventoryButton->Clicked.Add({this, [this] { Choose(static_cast<int>(Type::Inventory)); }});
    fields.AlertDismissButton->Clicked.Add({this, &AClubWarBattleResultsView::HideAlert});
    _badgingController->RegisterBadges(fields.Badges);
    fields.AttackerScore->Initialize(WidgetDependencies());
    fields.DefenderScore->Initialize(WidgetDependencies());
}

void AClubWarBattleResultsView::ViewShuttingDown() {
    // The fields may be absent at shutdown, and then there is nothing to unbind. The base runs
    // last, after the fields have been used.
    if (HasFields()) {
        auto& fields = Fields();
        fields.ContinueButton->Clicked.Clear();
        fields.InventoryButton->Clicked.Clear();
        fields.AlertDismissButton->Clicked.Clear();
        _badgingController->UnregisterBadges(fields.Badges);
        fields.AttackerScore->Shutdown();
        fields.DefenderScore->Shutdown();
    }
    AStandardView::ViewShuttingDown();
}

// The number must be a value of the action's `Type`, as it is cast back unchecked: 1 becomes
// `Inventory`.
void AClubWarBattleResultsView::Choose(int type) {
    _dispatchSystem->Dispatch(
        DClubWarBattleResultsViewAction{static_cast<DClubWarBattleResultsViewAction::Type>(type)});
}

void AClubWarBattleResultsView::SetData(const ClubWarBattleResultsGameState::TransitionContext& context) {
    auto& fields = Fields();
    fields.AlertLabel->SetText(context.AlertText);
    // The alert and the counted result exclude each other: a text shows the first and hides the
    // second. Dismissing the alert later hides only the alert and does not bring the counted
    // result back.
    fields.AlertContainer->SetActive(!context.AlertText.empty());
    if (fields.CountedResultRoot) {
        fields.CountedResultRoot->SetActive(context.AlertText.empty());
    }
    // A side that the server told nothing of shows no card, rather than a blank one.
    const auto setTeam = [](const Ref<ClubWarTeamHudWidget>& widget,
                            const Message<Serverproto::ClubWarClubScoreDelta>& delta) {
        widget->GetSceneObject()->SetActive(delta != nullptr);
        if (delta) {
            widget->SetTeam(delta->club(), EnumFromServer<Gamedata::ClubWarTeam>(delta->gd_team_id()),
                            delta->old_score());
        }
    };
    setTeam(fields.AttackerScore, context.AttackerScoreDelta);
    setTeam(fields.DefenderScore, context.DefenderScoreDelta);
    // The card was just set to the old score, so the animation has a start: from 120 to 150, say.
    // Animating first would let `SetTeam` come in over it.
    if (context.AttackerScoreDelta) {
        fields.AttackerScore->AnimateToScore(context.AttackerScoreDelta->new_score());
    }
    if (context.DefenderScoreDelta) {
        fields.DefenderScore->AnimateToScore(context.DefenderScoreDelta->new_score());
    }
    const char* reasonKey = EndReasonKey(context.Reason);
    fields.EndReasonLabel->SetText(reasonKey != nullptr ? _lm->Localize(reasonKey) : std::string());
    if (fields.ShowAnimation) {
        fields.ShowAnimation->Play();
    }
}

void AClubWarBattleResultsView::HideAlert() {
    Fields().AlertContainer->SetActive(false);
}

// --- Victory

void ClubWarBattleResultsVictoryView::ViewAssetLoaded() {
    AClubWarBattleResultsView::ViewAssetLoaded();
    Fields().DailyActivitiesButton->Clicked.Add(
        {this, [this] { Choose(static_cast<int>(DClubWarBattleResultsViewAction::Type::DailyActivities)); }});
}

void ClubWarBattleResultsVictoryView::ViewShuttingDown() {
    if (HasFields()) {
        Fields().DailyActivitiesButton->Clicked.Clear();
    }
    // The base comes last here too, after this view's own button is cleared.
    AClubWarBattleResultsView::ViewShuttingDown();
}

void ClubWarBattleResultsVictoryView::ViewShown() {
    AClubWarBattleResultsView::ViewShown();
    // Starts with a full interval, so the first sound comes that long after the view is shown, not
    // at once.
    _fireworkTimer = Fields().FireworkAudioPlayTimeS;
}

void ClubWarBattleResultsVictoryView::TickUpdate() {
    _fireworkTimer -= Chronos::DeltaTimeS();
    // The timer is set anew rather than topped up, so any overshoot is dropped: an interval of 1.0
    // s with ticks of 0.3 s plays every 1.2 s. An interval of zero would play on every tick.
    if (_fireworkTimer <= 0.0f) {
        DispatchAudioPlay(Fields().FireworkAudio);
        _fireworkTimer = Fields().FireworkAudioPlayTimeS;
    }
}

}  // namespace Taviolo
