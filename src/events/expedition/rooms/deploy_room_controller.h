#pragma once

#include <optional>
#include <set>
#include <vector>

#include "events/expedition/rooms/expedition_room_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "units/model/card_list_actions.h"

namespace Serverproto {
class ExpeditionService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class DeployRoomView;
class ExpeditionDomainController;
class GamedataDomainController;
class PlayerDomainController;

/// A deploy room: the player's units, strongest first, with those resting and those the room does not take
/// marked; the chosen units are sent to fill the room towards its target.
class DeployRoomController final : public APopupController,
                                   public Handles<DDeployRoomDeployUnitsAction, DUnitListItemAction> {
public:
    struct Context : ITransitionContext {
        Context(Message<Serverproto::ExpDeployRoom> roomData,
                Message<Serverproto::ExpeditionDefinition> definition,
                Message<Serverproto::ExpeditionStatus> status, int32_t x, int32_t y, int32_t floor)
            : RoomData(std::move(roomData)),
              Floor(floor),
              X(x),
              Y(y),
              Definition(std::move(definition)),
              Status(std::move(status)) {}

        /// None when the popup is opened again from the history: the room is then fetched first.
        Message<Serverproto::ExpDeployRoom> RoomData;
        int32_t Floor;
        int32_t X;
        int32_t Y;
        Message<Serverproto::ExpeditionDefinition> Definition;
        Message<Serverproto::ExpeditionStatus> Status;
    };

    /// Which of two units is shown first: those that may go, strongest first, then the resting, then the
    /// rest.
    static int32_t SortUnits(const Serverproto::Unit& a, const Serverproto::Unit& b,
                             const std::set<uint64_t>& consumed, const std::set<uint64_t>& prohibited);

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override;

private:
    void HandleDispatchAction(DDeployRoomDeployUnitsAction action) override;
    void HandleDispatchAction(DUnitListItemAction action) override;

    void FetchRoom(Action done);
    void LoadRoomView(Action done);
    void ViewLoaded(const Ref<DeployRoomView>& view, Action done);
    void ProhibitUnits(const std::vector<Message<Serverproto::Unit>>& units);
    void ConsumeUnits(const std::vector<uint64_t>& units);
    void SendAnalytics(const std::vector<Message<Serverproto::Unit>>& units,
                       const Serverproto::ExpeditionDeployUnitsResponse& response);

    Inject<PlayerDomainController> _playerDC{this};
    Inject<Serverproto::ExpeditionService> _expService{this};
    Inject<ExpeditionDomainController> _expDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<LocalizationManager> _lm{this};
    Ref<Context> _context;
    Ref<DeployRoomView> _roomView;
    Message<Serverproto::ExpDeployRoom> _data;
    /// Why the room could not be read, when it was asked for and the server refused it or never answered.
    std::optional<int64_t> _roomFailure;
    int32_t _x = 0;
    int32_t _y = 0;
    int32_t _floor = 0;
    const Gamedata::BattleRestriction* _restriction = nullptr;
    std::set<uint64_t> _prohibitedUnits;
    std::set<uint64_t> _consumedUnits;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
