/*
 * Declares the controller of the boss room popup, which answers dispatched actions by joining the
 * fight, showing the busy alert, or opening a mutator or a unit's details. Initialize takes a
 * Context carrying the room and boss data, and loading the view and joining the battle both draw
 * on it afterwards.
 */
#pragma once

#include "events/expedition/rooms/a_expedition_battle_room_controller.h"
#include "events/expedition/rooms/expedition_room_actions.h"
#include "player/model/player_domain_controller.h"
#include "units/model/card_list_actions.h"

namespace Taviolo {

class ExpeditionBossRoomView;

/// The boss of a floor, to fight through the squad screen while no club mate is fighting it.
class ExpeditionBossRoomController final : public AExpeditionBattleRoomController,
                                           public Handles<DExpeditionBossRoomViewAction>,
                                           public Handles<DUnitListItemAction> {
public:
    // The messages are taken by value and moved in. Initialize turns down a context whose RoomData
    // or BossRoomData is null.
    struct Context : ITransitionContext {
        Context(Message<Serverproto::ExpeditionDefinition> definition, uint32_t floor,
                Message<Serverproto::ExpRoomStub> room, Message<Serverproto::ExpBossRoom> bossRoom)
            : ExpDefinition(std::move(definition)),
              Floor(floor),
              RoomData(std::move(room)),
              BossRoomData(std::move(bossRoom)) {}

        Message<Serverproto::ExpeditionDefinition> ExpDefinition;
        uint32_t Floor;
        Message<Serverproto::ExpRoomStub> RoomData;
        Message<Serverproto::ExpBossRoom> BossRoomData;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _currentContext; }

protected:
    void LoadView(Action finished) override;

private:
    void HandleDispatchAction(DExpeditionBossRoomViewAction action) override;
    /// A recommended hero opens its details, as the heroes of a raid's tier do.
    void HandleDispatchAction(DUnitListItemAction action) override;

    Inject<PlayerDomainController> _playerDc{this};
    // Null before Initialize and after it has turned a context down, which is the case the room
    // action handler tests for.
    Ref<Context> _currentContext;
    // Null until the view has loaded, and again from Shutdown on.
    Ref<ExpeditionBossRoomView> _roomView;
};

}  // namespace Taviolo
