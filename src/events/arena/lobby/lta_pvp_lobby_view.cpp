/*
 * Drives the arena overlay through three looks: hidden elements in preview, the normal lobby, and
 * the stripped-down celebration. SetData stores the arena, picks between the first two and then
 * announces the entry; SetCelebrateData switches to the third and back. Button presses change
 * nothing here: they leave as actions through Raise for others to answer. The normal look is
 * rebuilt from the arena each time, so returning from the celebration also picks up a changed
 * state.
 */
#include "events/arena/lobby/lta_pvp_lobby_view.h"

#include "events/arena/widgets/lta_ui_event_timer_utils.h"
#include "events/model/event_domain_controller.h"
#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

REGISTER_VIEW(LtaPvpLobbyView);

void LtaPvpLobbyView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    fields.LtaUiTimer->Initialize(WidgetDependencies());
    fields.UnitsButton->Clicked.Add({this, [this] { Raise(DLtaPvpLobbyViewAction::Type::Units); }});
    // Whether the leaderboard is up is asked at the press.
    fields.RewardsButton->Clicked.Add({this, [this] {
                                           // A press before SetData finds no arena and falls to
                                           // Rewards; the null test must come first, as the check
                                           // dereferences the arena.
                                           const bool leaderboard =
                                               _ltaData &&
                                               EventDomainController::GetIsLtaLeaderboardAvailable(*_ltaData);
                                           Raise(leaderboard ? DLtaPvpLobbyViewAction::Type::LeaderBoards
                                                             : DLtaPvpLobbyViewAction::Type::Rewards);
                                       }});
    fields.MutatorButton->Clicked.Add(
        {this, [this] { Raise(DLtaPvpLobbyViewAction::Type::ActiveMutators); }});
    fields.EmotesButton->Clicked.Add({this, [this] { Raise(DLtaPvpLobbyViewAction::Type::Emotes); }});
    fields.MutatorIcon->Initialize(WidgetDependencies());
}

void LtaPvpLobbyView::ViewShuttingDown() {
    SerializedFields& fields = Fields();
    // Each button that got a handler in ViewAssetLoaded is listed here. The handlers capture this
    // view, so a button added there must be added here too, or its handler could outlive the view.
    for (const auto& button :
         {fields.UnitsButton, fields.RewardsButton, fields.MutatorButton, fields.EmotesButton}) {
        button->Clicked.RemoveAllOf(this);
    }
    fields.MutatorIcon->Shutdown();
    fields.LtaUiTimer->Shutdown();
    AStandardView::ViewShuttingDown();
}

// The arena must not be null, and the asset must be loaded, since the fields are used at once.
void LtaPvpLobbyView::SetData(const Message<Serverproto::LimitedTimeArena>& arena) {
    _ltaData = arena;
    ShowsToActOn("arena", std::to_string(arena->definition_id()));
    if (EventDomainController::GetIsLtaPreview(*arena)) {
        for (const auto& element : Fields().AllElements) {
            element->SetActive(false);
        }
    } else {
        SetUiStateForLtaWhenNotInPreview(arena);
    }
    // Sent in preview as well, and only after the elements are set, so listeners find the overlay
    // in its final look. Unlike the actions from Raise, this one carries the arena.
    _dispatchSystem->Dispatch(DLtaPvpLobbyViewAction{DLtaPvpLobbyViewAction::Type::Enter, arena});
}

void LtaPvpLobbyView::SetUiStateForLtaWhenNotInPreview(const Message<Serverproto::LimitedTimeArena>& arena) {
    SerializedFields& fields = Fields();
    fields.TitleLabel->SetText(_lm->Localize("LTA_PVP_LOBBY"));
    const bool active = EventDomainController::GetIsLtaActive(*arena);
    // The icon is filled only for an active arena and hidden otherwise, so mutators left from an
    // earlier call do not show.
    if (active) {
        fields.MutatorIcon->SetData(*arena);
    }
    fields.MutatorIcon->GetSceneObject()->SetActive(active);
    LtaUiEventTimerUtils::ConfigureTimer(*fields.LtaUiTimer, *arena, *_eventDc);
    // These are switched on explicitly because the celebration may have hidden them.
    fields.TitleLabel->GetSceneObject()->SetActive(true);
    fields.UnitsButton->GetSceneObject()->SetActive(true);
    fields.LtaUiTimer->GetSceneObject()->SetActive(true);
    const bool leaderboard = EventDomainController::GetIsLtaLeaderboardAvailable(*arena);
    // The two roots are the faces of one button and exactly one of them shows. The press handler
    // asks the same question, so the face and the action agree unless availability has changed
    // since this ran.
    fields.LeaderBoardRoot->SetActive(leaderboard);
    fields.RewardsRoot->SetActive(!leaderboard);
    fields.RewardsButton->GetSceneObject()->SetActive(true);
}

void LtaPvpLobbyView::SetCelebrateData(bool reachedTopPlacementMode) {
    // Without a top placement there is no celebration look: the normal lobby is rebuilt, or left
    // alone if no arena has been set.
    if (!reachedTopPlacementMode) {
        if (_ltaData) {
            SetUiStateForLtaWhenNotInPreview(_ltaData);
        }
        return;
    }
    // The rewards button's words are its two faces: with both hidden it would stand as an empty box that
    // still opens the board, so it goes with them.
    SerializedFields& fields = Fields();
    for (const auto& hidden :
         {fields.RewardsRoot, fields.LeaderBoardRoot, fields.RewardsButton->GetSceneObject(),
          fields.UnitsButton->GetSceneObject(), fields.TitleLabel->GetSceneObject(),
          fields.LtaUiTimer->GetSceneObject(), fields.MutatorIcon->GetSceneObject()}) {
        hidden->SetActive(false);
    }
}

void LtaPvpLobbyView::TickUpdate() {
    // Ticks may come while the view has no fields, and the countdown lives in them.
    if (HasFields()) {
        Fields().LtaUiTimer->TickUpdate();
    }
}

void LtaPvpLobbyView::Raise(DLtaPvpLobbyViewAction::Type type) {
    _dispatchSystem->Dispatch(DLtaPvpLobbyViewAction{type});
}

}  // namespace Taviolo
