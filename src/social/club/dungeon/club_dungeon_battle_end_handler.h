#pragma once

#include "battle/services/local_battle_end_handler.h"
#include "social/club/dungeon/club_dungeon_battle_game_state.h"

namespace Taviolo {

class KelvoSdkController;

/// Reports a dungeon battle's outcome to the server and leaves for the results, which go on to the door
/// choice after a win and back to the dungeon after a loss or a retreat.
class ClubDungeonBattleEndHandler final : public ALocalBattleEndHandler {
public:
    static constexpr const char* PARTICIPATED_ATTRIBUTE = "PARTICIPATED_CLUB_DUNGEON";

    explicit ClubDungeonBattleEndHandler(Ref<ClubDungeonBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

private:
    void BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void BattleQuit() override;
    void SendBattleEnd(const Outcome& outcome, BattleUpdate::BattleEnded::Reason reason, bool quit);
    void SendBattleCompleteTelemetry(bool quit, bool win, const Message<Serverproto::InventoryDelta>& delta);

    Ref<ClubDungeonBattleGameState::TransitionContext> _context;
    Inject<KelvoSdkController> _kelvoSdk{this};
};

}  // namespace Taviolo
