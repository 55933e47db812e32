#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/model/battle_config.h"
#include "battle/services/i_battle_message_handler.h"
#include "battle/services/remote_battle.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "framework/time/chronos.h"
#include "fuzz/targets/frame_server.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/running_game.h"
#include "net/proto_util.h"

namespace Taviolo::Fuzz {

namespace {

using BattleLib::ABattle;

/// The most updates of the engine for one input: enough for a batch of results that spans a minute of the
/// battle, which the engine replays as the battle's clock reaches each result.
constexpr int MAX_UPDATES = 1800;
/// Inputs after which the game runs a frame, in which what was posted to the main thread meanwhile runs, and
/// what a failed battle's recovery set going, such as the way home, goes on.
constexpr int INPUTS_PER_FRAME = 64;

/// Stands in for the stage: takes every record, and ends each cinematic at once, as a stage whose
/// cinematics are skipped does, so that the engine's own answers go out.
class Stage final : public Object, public IBattleMessageHandler {
public:
    explicit Stage(const Ref<ABattle>& battle) : _battle(battle) {}

private:
    void HandleEncounterStart(int32_t index) override {
        if (const Ref<ABattle> battle = _battle) {
            battle->PlayerCinematicDone(ByteId(index));
        }
    }
    void HandleEventCinematicStart(const BattleUpdate::EventCinematicStart& start) override {
        if (const Ref<ABattle> battle = _battle) {
            battle->EventCinematicDone(ByteId(start.event_index()));
        }
    }
    void HandlePlayEncounterExitCinematic(const BattleUpdate::ExitCinematicStart& start) override {
        if (const Ref<ABattle> battle = _battle) {
            battle->EncounterExitCinematicFinished(ByteId(start.encounter_index()));
        }
    }

    void HandleUnitFutureDeath(uint32_t, float) override {}
    void HandleDeath(uint32_t) override {}
    void HandleFlee(uint32_t) override {}
    void HandleUnitSpawns(const Spawns&) override {}
    void HandleUnitHpDecay(const BattleUpdate::UnitHpDecay&) override {}
    void HandleUnitPosition(const BattleUpdate::UnitPosition&) override {}
    void HandleAutoAttackTargetChange(const BattleUpdate::AutoAttackTargetChange&) override {}
    void HandleDamage(const BattleUpdate::Damage&) override {}
    void HandleUseAbilityResponse(const BattleUpdate::UseAbilityResponse&) override {}
    void HandlePlayerHand(const BattleUpdate::PlayerHand&) override {}
    void HandleSpellHand(const BattleUpdate::SpellHand&) override {}
    void HandleCastStart(const BattleUpdate::CastStart&) override {}
    void HandleCastEnd(const BattleUpdate::CastEnd&) override {}
    void HandleVisualOnUnit(const BattleUpdate::VisualOnUnit&) override {}
    void HandleVisualOnWorld(const BattleUpdate::VisualOnWorld&) override {}
    void HandleVisualAtPosition(const BattleUpdate::VisualAtPosition&) override {}
    void HandleAbilityCamera(const BattleUpdate::AbilityCamera&) override {}
    void HandleVisualInterrupt(const BattleUpdate::VisualInterrupt&) override {}
    void HandleBattleActivityUpdate(const BattleUpdate::BattleActivityUpdate&) override {}
    void HandleEncounterEnd(int32_t) override {}
    void HandleUnitHealth(const BattleUpdate::UnitHealth&) override {}
    void HandleForfeitEnabled(const BattleUpdate::ForfeitEnabled&) override {}
    void HandleUnitVisible(const BattleUpdate::UnitVisible&) override {}
    void HandleBattleEnd(const BattleUpdate::BattleEnded&) override {}
    void HandleBattleQuit() override {}

    Weak<ABattle> _battle;
};

/// The engine of a battle on the battle server, as the battle's state binds it for the start reply (the
/// server numbers its players in one byte), with its socket's frames in memory, queued as its socket
/// queues them: control texts apart from the batches of results. What it sends goes nowhere.
class QueuedBattle final : public BattleLib::RemoteBattle {
public:
    QueuedBattle(uint8_t playerId, Message<Serverproto::BattleLib_Bootstrap> bootstrap,
                 std::string bootstrapBytes, std::vector<SocketFrame> frames)
        : RemoteBattle(playerId, std::move(bootstrapBytes), "battle") {
        _battleData = std::move(bootstrap);
        for (SocketFrame& frame : frames) {
            (frame.Kind == FrameKind::Text ? _texts : _batches).push_back(std::move(frame.Bytes));
        }
    }

private:
    void InternalInit(Finished finished) override { finished(ReadBattleData()); }
    void Disconnect() override {}
    void SendControlText(std::string) override {}
    void SendMessage(std::string) override {}
    std::optional<std::string> GetNextControlMessage() override { return Take(_texts); }
    std::optional<std::string> GetNextMessage() override { return Take(_batches); }

    static std::optional<std::string> Take(std::deque<std::string>& queue) {
        if (queue.empty()) {
            return std::nullopt;
        }
        std::string first = std::move(queue.front());
        queue.pop_front();
        return first;
    }

    std::deque<std::string> _texts;
    std::deque<std::string> _batches;
};

/// The engines of ranked battles, each made for one input from the start reply of a battle, which is read
/// once, in the container of a running game. The game's own frames stand still meanwhile, but for one now
/// and then, in which what a failed battle set going goes on.
class RankedEngines {
public:
    RankedEngines() {
        _start = ParseMessage<Serverproto::PvpFindMatchResponse>(Files::Read(RANKED_BATTLE_START));
        _bootstrap = _start ? ProtoUtil::TryParseBattleData(_start->bootstrap_bytes()) : nullptr;
        if (!_bootstrap) {
            throw std::runtime_error("The start reply of the battle does not parse");
        }
#ifdef TAVIOLO_FUZZING
        _game.KeepContentOpen();
#endif
    }

    void Play(std::vector<SocketFrame> frames) {
        const auto texts = static_cast<int>(std::ranges::count(frames, FrameKind::Text, &SocketFrame::Kind));
        // As the battle's state binds the server's engine.
        const Ref<Container> scope = _game.Game().CreateChild();
        scope->BindInstance(New<BattleConfig>());
        const auto battle =
            scope->Instantiate<QueuedBattle>(static_cast<uint8_t>(_start->player_battle_id()), _bootstrap,
                                             _start->bootstrap_bytes(), std::move(frames));
        const auto stage = New<Stage>(battle);
        battle->SetBattleMessageHandler(stage);
        bool isReady = false;
        battle->Initialize({Unowned, [&isReady](bool ready) { isReady = ready; }});
        if (!isReady) {
            // Whatever the input, since the set-up is the kept reply's: an engine that does not come up would
            // leave the target reaching nothing.
            throw std::runtime_error("The engine of the kept battle did not come up");
        }
        Chronos::SetBattleClockS(0.0f);
        battle->Begin();
        Replay(*battle, texts);
        battle->Shutdown();
        scope->Dispose();
        if (++_inputs % INPUTS_PER_FRAME == 0) {
            _game.Step(1);
        }
    }

private:
    /// As the battle's frames would update the engine: it reads a control text an update, and replays the
    /// results of a batch one an update, as the battle's clock, which moves only then, reaches each.
    static void Replay(ABattle& battle, int texts) {
        for (int update = 0; update < MAX_UPDATES; ++update) {
            const float clockS = Chronos::BattleClockS();
            battle.Update();
            if (update >= texts && Chronos::BattleClockS() == clockS) {
                return;
            }
        }
    }

    RunningGame _game;
    Message<Serverproto::PvpFindMatchResponse> _start;
    Message<Serverproto::BattleLib_Bootstrap> _bootstrap;
    int _inputs = 0;
};

}  // namespace

// The frames of the battle socket, binary batches of results and control texts, as the engine of a ranked
// battle reads them from its socket, answers them and replays the results to the stage; a failure leads to
// the engine's own recovery. Each input has an engine of its own, which begins as the battle's does. The
// socket itself, and what the stage and the HUD make of the results, are the battle stage target's.
void BattleFrame(std::string_view input) {
    const LogHook quiet([](LogSeverity, std::string_view) {});
#ifdef TAVIOLO_FUZZING
    // Never destroyed: at the program's exit the engine's own statics, which the game uses, go first.
    static RankedEngines& s_engines = *new RankedEngines;
    s_engines.Play(BattleFramesOf(input));
#else
    RankedEngines engines;
    engines.Play(BattleFramesOf(input));
#endif
}

}  // namespace Taviolo::Fuzz
