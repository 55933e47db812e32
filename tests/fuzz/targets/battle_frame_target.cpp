#include <exception>
#include <optional>
#include <string>

#include "battle/services/i_battle_message_handler.h"
#include "battle/services/remote_battle.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/quiet_log.h"
#include "net/proto_util.h"

namespace Taviolo::Fuzz {

namespace {

/// Takes every record that a battle replays, as the battle's scene does.
class CountingHandler final : public Object, public IBattleMessageHandler {
public:
    int Handled = 0;

    void HandleUnitFutureDeath(uint8_t unitId, float deathTime) override { ++Handled; }
    void HandleDeath(uint8_t unitId) override { ++Handled; }
    void HandleFlee(uint8_t unitId) override { ++Handled; }
    void HandleUnitSpawns(const Spawns& spawns) override { ++Handled; }
    void HandleUnitHpDecay(const BattleUpdate::UnitHpDecay& decay) override { ++Handled; }
    void HandleUnitPosition(const BattleUpdate::UnitPosition& position) override { ++Handled; }
    void HandleAutoAttackTargetChange(const BattleUpdate::AutoAttackTargetChange& change) override {
        ++Handled;
    }
    void HandleDamage(const BattleUpdate::Damage& damage) override { ++Handled; }
    void HandleUseAbilityResponse(const BattleUpdate::UseAbilityResponse& response) override { ++Handled; }
    void HandlePlayerHand(const BattleUpdate::PlayerHand& hand) override { ++Handled; }
    void HandleSpellHand(const BattleUpdate::SpellHand& hand) override { ++Handled; }
    void HandleCastStart(const BattleUpdate::CastStart& cast) override { ++Handled; }
    void HandleCastEnd(const BattleUpdate::CastEnd& cast) override { ++Handled; }
    void HandleVisualOnUnit(const BattleUpdate::VisualOnUnit& visual) override { ++Handled; }
    void HandleVisualOnWorld(const BattleUpdate::VisualOnWorld& visual) override { ++Handled; }
    void HandleVisualAtPosition(const BattleUpdate::VisualAtPosition& visual) override { ++Handled; }
    void HandleAbilityCamera(const BattleUpdate::AbilityCamera& camera) override { ++Handled; }
    void HandleVisualInterrupt(const BattleUpdate::VisualInterrupt& interrupt) override { ++Handled; }
    void HandleBattleActivityUpdate(const BattleUpdate::BattleActivityUpdate& update) override { ++Handled; }
    void HandleEncounterEnd(int32_t encounterIndex) override { ++Handled; }
    void HandleEncounterStart(int32_t encounterIndex) override { ++Handled; }
    void HandleUnitHealth(const BattleUpdate::UnitHealth& health) override { ++Handled; }
    void HandleEventCinematicStart(const BattleUpdate::EventCinematicStart& start) override { ++Handled; }
    void HandlePlayEncounterExitCinematic(const BattleUpdate::ExitCinematicStart& start) override {
        ++Handled;
    }
    void HandleForfeitEnabled(const BattleUpdate::ForfeitEnabled& forfeit) override { ++Handled; }
    void HandleUnitVisible(const BattleUpdate::UnitVisible& visibility) override { ++Handled; }
    void HandleBattleEnd(const BattleUpdate::BattleEnded& battleEnded) override { ++Handled; }
    void HandleBattleQuit() override { ++Handled; }
};

/// A battle of the server's whose socket has delivered one binary frame.
class OneFrameBattle final : public BattleLib::RemoteBattle {
public:
    explicit OneFrameBattle(std::string frame)
        : RemoteBattle(0, std::string(), "battle"), _frame(std::move(frame)) {
        _battleData = ProtoUtil::TryParseBattleData("");
    }

private:
    void InternalInit(Finished finished) override { finished(true); }
    void Disconnect() override {}
    void SendControlText(std::string) override {}
    void SendMessage(std::string) override {}
    std::optional<std::string> GetNextControlMessage() override { return std::nullopt; }
    std::optional<std::string> GetNextMessage() override { return std::exchange(_frame, std::nullopt); }

    std::optional<std::string> _frame;
};

}  // namespace

// A binary frame of the battle socket: a batch of the battle's results, replayed to the battle's handler as
// the main thread replays it. A frame that does not parse fails the connection, which the battle reports.
void BattleFrame(std::string_view input) {
    const QuietLog quiet(LogCategory::Battle);
    const auto battle = New<OneFrameBattle>(std::string(input));
    battle->SetBattleMessageHandler(New<CountingHandler>());
    for (int frame = 0; frame < 2; ++frame) {
        try {
            battle->Update();
        } catch (const std::exception&) {
            return;  // as the frame loop catches at the component's boundary
        }
    }
}

}  // namespace Taviolo::Fuzz
