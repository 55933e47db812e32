#pragma once

#include <cstdint>
#include <optional>

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// One floor of the club expedition: a board of rooms that the club opens together.
class ExpeditionBoardGameState final : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        /// A room to open again once the board shows, as a battle in it has just been left.
        struct RoomDeepLinkContext {
            Message<Serverproto::ExpRoomStub> RoomData;
            /// The battle of the room that was played.
            uint32_t BattleIndex = 0;
            /// The battle completed the room.
            bool RoomCompleted = false;
        };

        Context(int32_t floor, Message<Serverproto::ExpeditionDefinition> definition,
                Message<Serverproto::ExpeditionStatus> status,
                std::optional<RoomDeepLinkContext> deepLinkContext, bool statusFetchNeeded,
                bool validateLayout)
            : Floor(floor),
              Definition(std::move(definition)),
              Status(std::move(status)),
              DeepLinkContext(std::move(deepLinkContext)),
              StatusFetchNeeded(statusFetchNeeded),
              ValidateLayout(validateLayout) {}

        /// The floor of every request of the board.
        int32_t Floor;
        Message<Serverproto::ExpeditionDefinition> Definition;
        /// Replaced by a fresh one at entry when `StatusFetchNeeded`.
        Message<Serverproto::ExpeditionStatus> Status;
        std::optional<RoomDeepLinkContext> DeepLinkContext;
        /// Also sends the back key to the floors with the fresh status.
        bool StatusFetchNeeded;
        /// Asks the server to check the floor, as after a room whose battles had all been won.
        bool ValidateLayout;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo
