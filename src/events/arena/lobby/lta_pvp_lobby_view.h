/*
 * Declares the arena's lobby overlay, which turns presses into actions and keeps the arena it was
 * last given. SetData comes first: the other setters and the rewards button work from the stored
 * arena or one passed in.
 */
#pragma once

#include <vector>

#include "events/arena/model/lta_actions.h"
#include "events/arena/widgets/lta_battle_mutator_icon.h"
#include "events/widgets/event_ui_timer.h"
#include "framework/controls/label.h"
#include "framework/views/view.h"

namespace Taviolo {

class EventDomainController;

/// The arena's overlay: its title and countdown, the units and rewards or leaderboard buttons, the active
/// mutator and the emotes. In the arena's preview it shows nothing.
class LtaPvpLobbyView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Label>, TitleLabel);
        SERIALIZED(Ref<EventUiTimer>, LtaUiTimer);
        SERIALIZED(Ref<Button>, UnitsButton);
        SERIALIZED(Ref<Button>, RewardsButton);
        SERIALIZED(Ref<LtaBattleMutatorIcon>, MutatorIcon);
        SERIALIZED(Ref<Button>, MutatorButton);
        // What SetData switches off in preview; an element missing from this list would stay as it
        // was.
        SERIALIZED(std::vector<Ref<SceneObject>>, AllElements);
        SERIALIZED(Ref<SceneObject>, RewardsRoot);
        SERIALIZED(Ref<SceneObject>, LeaderBoardRoot);
        SERIALIZED(Ref<Button>, EmotesButton);
    };

    void SetData(const Message<Serverproto::LimitedTimeArena>& arena);
    // Rebuilds the normal look from the arena without storing it, and without checking for a
    // preview, which is left to the caller.
    void SetUiStateForLtaWhenNotInPreview(const Message<Serverproto::LimitedTimeArena>& arena);
    void SetCelebrateData(bool reachedTopPlacementMode);
    void TickUpdate();

    const Message<Serverproto::LimitedTimeArena>& LtaData() const { return _ltaData; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void Raise(DLtaPvpLobbyViewAction::Type type);

    Inject<EventDomainController> _eventDc{this};
    // Null until SetData, so whoever reads it through LtaData must test it.
    Message<Serverproto::LimitedTimeArena> _ltaData;
};

}  // namespace Taviolo
