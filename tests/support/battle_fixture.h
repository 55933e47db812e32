/*
 * Runs a battle engine frame by frame on a stepped clock and records what it replays. Start gives
 * the battle a new BattleWatcher, steps until the answer to Initialize has come, and calls Begin
 * if that went well. From then on Step moves the clock, the runtime and the battle on together,
 * and PlayUntil repeats it until a condition holds. Tests read the outcome from the watcher's
 * public fields or from the actions that Catch gathers.
 */
#pragma once

#include <gmock/gmock.h>

#include "battle/model/battle_actions.h"
#include "battle/model/battle_config.h"
#include "battle/model/battle_records.h"
#include "battle/services/battle.h"
#include "battle/services/i_battle_message_handler.h"
#include "engine/core/stepped_clock.h"
#include "engine/scene/runtime.h"
#include "framework/time/chronos.h"
#include "support/engine/stalled_waits.h"
#include "support/player_fixture.h"

namespace Taviolo {

/// Stands in for the stage: notes what is replayed, and finishes every cinematic at once.
class BattleWatcher final : public Object, public IBattleMessageHandler {
public:
    explicit BattleWatcher(Ref<BattleLib::ABattle> battle) : _battle(std::move(battle)) {}

    std::vector<std::string> Seen;
    // Units on the field by id: a spawn adds one and a death takes it out.
    std::map<int, BattleUpdate::Spawn> Living;
    /// The local player's, until they cast.
    std::optional<BattleUpdate::PlayerHand> Hand;
    std::vector<BattleUpdate::BattleEnded> Endings;
    std::vector<BattleUpdate::VisualAtPosition> PositionVisuals;

private:
    void HandleUnitFutureDeath(uint32_t unitId, float time) override {
        Seen.push_back(Format("doom {0} at {1}", +unitId, time));
    }
    void HandleDeath(uint32_t unitId) override {
        Seen.push_back(Format("death {0}", +unitId));
        Living.erase(unitId);
    }
    void HandleUnitSpawns(const Spawns& spawns) override {
        for (const BattleUpdate::Spawn& spawn : spawns) {
            // emplace gives false for an id that is still in Living, so a second spawn fails the
            // test unless a death came between.
            EXPECT_TRUE(Living.emplace(spawn.unit_id(), spawn).second);
        }
    }
    void HandleDamage(const BattleUpdate::Damage& damage) override {
        Seen.push_back(Format("damage {0}", damage.unit_id()));
    }
    void HandleUseAbilityResponse(const BattleUpdate::UseAbilityResponse& response) override {
        Seen.push_back(Format("refused {0}", response.failure_code()));
    }
    void HandlePlayerHand(const BattleUpdate::PlayerHand& hand) override {
        // A hand dealt to another player id empties the field, so it holds a value only when the
        // latest hand was the local player's.
        Hand = hand.player_id() == _battle->PlayerId() ? std::optional(hand) : std::nullopt;
    }
    void HandleCastStart(const BattleUpdate::CastStart& cast) override {
        Seen.push_back(cast.source_type() == static_cast<int>(AbilitySourceType::Player) ? "spell" : "cast");
        Hand.reset();
    }
    void HandleEncounterStart(int32_t index) override {
        Seen.push_back(Format("wave {0}", index));
        // The wave is noted first, so whatever the engine replays in answer to this call stands
        // after it in Seen.
        _battle->PlayerCinematicDone(ByteId(index));
    }
    void HandlePlayEncounterExitCinematic(const BattleUpdate::ExitCinematicStart& start) override {
        _battle->EncounterExitCinematicFinished(ByteId(start.encounter_index()));
    }
    void HandleBattleEnd(const BattleUpdate::BattleEnded& ended) override { Endings.push_back(ended); }
    void HandleBattleQuit() override { Seen.push_back("quit"); }

    void HandleFlee(uint32_t) override {}
    void HandleUnitHpDecay(const BattleUpdate::UnitHpDecay&) override {}
    void HandleUnitPosition(const BattleUpdate::UnitPosition&) override {}
    void HandleAutoAttackTargetChange(const BattleUpdate::AutoAttackTargetChange&) override {}
    void HandleSpellHand(const BattleUpdate::SpellHand&) override {}
    void HandleCastEnd(const BattleUpdate::CastEnd&) override {}
    void HandleVisualOnUnit(const BattleUpdate::VisualOnUnit&) override {}
    void HandleVisualOnWorld(const BattleUpdate::VisualOnWorld&) override {}
    void HandleVisualAtPosition(const BattleUpdate::VisualAtPosition& visual) override {
        PositionVisuals.push_back(visual);
    }
    void HandleAbilityCamera(const BattleUpdate::AbilityCamera&) override {}
    void HandleVisualInterrupt(const BattleUpdate::VisualInterrupt&) override {}
    void HandleBattleActivityUpdate(const BattleUpdate::BattleActivityUpdate&) override {}
    void HandleEncounterEnd(int32_t) override {}
    void HandleUnitHealth(const BattleUpdate::UnitHealth&) override {}
    void HandleEventCinematicStart(const BattleUpdate::EventCinematicStart&) override {}
    void HandleForfeitEnabled(const BattleUpdate::ForfeitEnabled&) override {}
    void HandleUnitVisible(const BattleUpdate::UnitVisible&) override {}

    // Weak, because the battle is given this watcher as its handler and a strong reference back
    // could keep both alive.
    Weak<BattleLib::ABattle> _battle;
};

/// Keeps the actions of one type.
template <class T>
class Caught final : public Object, public Handles<T> {
public:
    void HandleDispatchAction(T action) override { Actions.push_back(action); }

    std::vector<T> Actions;
};

/// The clock and the frame loop, which must outlast the services.
struct BattleFrames {
    // BattleFixture names this struct as its first base, so both members are built before
    // PlayerFixture and destroyed after it.
    SteppedClock _clock;
    Runtime _runtime;
};

/// Runs one battle engine with no stage and no HUD.
class BattleFixture : protected BattleFrames, public PlayerFixture {
protected:
    static constexpr float FRAME_S = 0.05f;

    // Binds the same object that _config holds, so a test can change the settings through the
    // field before it starts a battle.
    BattleFixture() { _container->BindInstance(_config); }

    // Runs before the base destructors, so the battle shuts down while the services and the clock
    // still exist.
    ~BattleFixture() override {
        if (_battle) {
            _battle->Shutdown();
        }
    }

    /// Whether it came up. It has begun then.
    bool Start(const Ref<BattleLib::ABattle>& battle) {
        if (_battle) {
            _battle->Shutdown();
        }
        // Stays null until Initialize has answered, so that Step does not update a battle that is
        // still coming up.
        _battle = nullptr;
        _watcher = New<BattleWatcher>(battle);
        // Set before Initialize, so that nothing replayed while the battle comes up is missed.
        battle->SetBattleMessageHandler(_watcher);
        std::optional<bool> isReady;
        battle->Initialize({Unowned, [&](bool success) { isReady = success; }});
        PlayUntil([&] { return isReady.has_value(); });
        // Kept even after a failed start, so that the destructor or the next Start shuts it down.
        _battle = battle;
        if (isReady.value()) {
            battle->Begin();
        }
        return *isReady;
    }

    void Step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            Engine::Testing::AdvanceShowingWhatHoldsIt(_clock, TimeSpan::FromSeconds(FRAME_S));
            // Work set off by the new time must settle before the runtime and the battle take
            // their frame. If it does not, the assertion leaves Step early.
            ASSERT_TRUE(Engine::Testing::WaitUntilIdleShowingWhatHoldsIt(_clock));
            _runtime.Step(FRAME_S);
            if (_battle) {
                _battle->Update();
            }
        }
    }

    void PlayUntil(const std::function<bool()>& condition) {
        // 6000 frames of 0.05 s are 300 s of battle time. The condition is asked once more after
        // the last of them, before the throw.
        constexpr int PATIENCE_FRAMES = 6000;
        for (int frame = 0; !condition(); ++frame) {
            if (frame == PATIENCE_FRAMES) {
                throw std::runtime_error("The battle never got there");
            }
            Step();
        }
    }

    template <class T>
    const std::vector<T>& Catch() {
        // Keeps what is dispatched after this point, so call it before the step that should send
        // the action.
        const auto caught = New<Caught<T>>();
        _dispatch->Register(caught.Get());
        return caught->Actions;
    }

    Ref<BattleConfig> _config = New<BattleConfig>();
    Ref<BattleLib::ABattle> _battle;
    Ref<BattleWatcher> _watcher;
};

}  // namespace Taviolo
