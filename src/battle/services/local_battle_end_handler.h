#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "battle/services/battle_end_handler.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

class BattleAutoBattleController;
class TelemetryInfo;
class TelemetryTranslator;

/// The base of the end handlers of the battles that the client runs itself. They report the outcome to the
/// server, which decides the rewards; this holds what every mode reports, the analytics of a completed
/// battle, and the way home when the report fails. Its answer may come after the battle has gone, so what the
/// analytics need of the battle is taken when it ends.
class ALocalBattleEndHandler : public ABattleEndHandler {
protected:
    /// What the end requests hold. A quit reports a loss and nothing more.
    struct Outcome {
        bool Win = false;
        uint64_t Stars = 0;
        google::protobuf::RepeatedPtrField<Serverproto::UnitBattleResult> Units;
        google::protobuf::RepeatedPtrField<Serverproto::BattleActivityResult> ActivityResults;
    };

    Outcome OutcomeOf(const BattleUpdate::BattleEnded& battleEnded) const;

    void RememberBattle() override;

    /// Puts the outcome in a mode's end request, as far as the request has room for it.
    template <class TRequest>
    static void Fill(TRequest& request, const Outcome& outcome) {
        request.set_win(outcome.Win);
        if constexpr (requires { request.set_star_level(outcome.Stars); }) {
            request.set_star_level(outcome.Stars);
        }
        if constexpr (requires { request.mutable_units(); }) {
            *request.mutable_units() = outcome.Units;
        }
        *request.mutable_activity_results() = outcome.ActivityResults;
    }

    /// The failure of the end request named `call`: logged, and home after a dialog that says why unless the
    /// battle has already gone.
    Callback<void(int64_t code)> ExitOnFailure(std::string_view call);

    /// The analytics record of a completed battle: the battle's own parameters, its outcome, then `extra`,
    /// the play speed and whether auto play was ever on. A mode that reports the speed otherwise puts its own
    /// "PLAY_SPEED" in `extra`.
    void LogBattleCompleted(const TelemetryInfo& info, bool win, bool quit, std::optional<int64_t> value,
                            AnalyticsData extra = {});
    /// The number of the auto-battle speed at the end, where a mode reports that rather than its time scale.
    int32_t PlaySpeedIndex() const { return _play.SpeedIndex; }
    /// The value of a mode that counts stars: those won, or the encounter that a loss reached.
    int64_t StarsOrEncounterReached(bool win, uint64_t stars) const;
    /// The analytics of what the battle granted.
    void LogBattleDelta(const TelemetryInfo& info, const Message<Serverproto::InventoryDelta>& delta);

    Inject<DispatchSystem> _dispatch{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};

private:
    /// How the battle was played, as it stood at the end.
    struct Play {
        int32_t EncounterReached = 0;
        float Speed = 1.0f;
        int32_t SpeedIndex = 0;
        bool WasEverAuto = false;
    };

    Inject<BattleAutoBattleController> _autoBattleController{this};
    Play _play;
};

}  // namespace Taviolo
