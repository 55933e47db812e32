#pragma once

#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class ExpeditionService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class DialogManager;

/// What the battle and boss room popups share: their dialogs, the busy alert, a mutator's details, and the
/// fresh status that a battle starts from.
class AExpeditionBattleRoomController : public APopupController {
public:
    /// Loads the dialogs and the view side by side.
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;

protected:
    virtual void LoadView(Action finished) { finished(); }

    /// Fetches the expedition's status behind a scrim and, with a reply, goes to the squad screen for the
    /// room's battle of that index: `Room` is the room's battles or its boss.
    template <class Room>
    void JoinBattle(const Message<Serverproto::ExpeditionDefinition>& definition, int32_t battleIndex,
                    uint32_t floorDepth, const Message<Serverproto::ExpRoomStub>& room,
                    const Message<Room>& battles);
    void ShowBattleBusyAlert();
    /// The details of a mutator tapped in the room, if the tap named one.
    void ShowMutator(const Message<Serverproto::BattleMutator>& mutator);

    Inject<Serverproto::ExpeditionService> _expService{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;

private:
    /// Behind a scrim; `received` runs only with a reply.
    void GetExpeditionStatusForBattle(
        Callback<void(const Message<Serverproto::ExpeditionStatusResponse>&)> received);
};

}  // namespace Taviolo
