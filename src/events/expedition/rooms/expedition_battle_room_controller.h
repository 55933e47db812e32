#pragma once

#include "events/expedition/rooms/a_expedition_battle_room_controller.h"
#include "events/expedition/rooms/expedition_room_actions.h"

namespace Taviolo {

class ExpeditionBattleRoomView;

/// The battles of a battle room, to join one of them through the squad screen, or to fetch the room again.
class ExpeditionBattleRoomController final : public AExpeditionBattleRoomController,
                                             public Handles<DExpeditionBattleRoomViewAction> {
public:
    struct Context : ITransitionContext {
        Context(Message<Serverproto::ExpeditionDefinition> definition,
                Message<Serverproto::ExpeditionStatus> status, uint32_t floor,
                Message<Serverproto::ExpRoomStub> room, Message<Serverproto::ExpBattleRoom> battleRoom)
            : ExpDefinition(std::move(definition)),
              ExpStatus(std::move(status)),
              Floor(floor),
              RoomData(std::move(room)),
              BattleRoomData(std::move(battleRoom)) {}

        Message<Serverproto::ExpeditionDefinition> ExpDefinition;
        Message<Serverproto::ExpeditionStatus> ExpStatus;
        uint32_t Floor;
        Message<Serverproto::ExpRoomStub> RoomData;
        Message<Serverproto::ExpBattleRoom> BattleRoomData;
    };

    /// True when no battle has foes left to show, which is when every one has been won.
    static bool HasCompletedAllBattles(
        const google::protobuf::RepeatedPtrField<Serverproto::ExpBattle>& battles);

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _currentContext; }

protected:
    void LoadView(Action finished) override;

private:
    void HandleDispatchAction(DExpeditionBattleRoomViewAction action) override;
    void RefreshBattleRoomInfo();

    Ref<Context> _currentContext;
    Ref<ExpeditionBattleRoomView> _roomView;
};

}  // namespace Taviolo
