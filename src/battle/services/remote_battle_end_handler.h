#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "battle/services/battle.h"
#include "battle/services/battle_end_handler.h"
#include "battle/services/battle_handler.h"
#include "net/services/battle_service.h"

namespace Tessark {
class DispatchSystem;
}  // namespace Tessark

namespace Taviolo {

class BattleAutoBattleController;
class KelvoSdkController;
class TelemetryInfo;
class TelemetryTranslator;

/// The base of the end handlers of battles that the battle server runs. The client reports nothing about
/// their outcome, but asks for it; and a player leaves one by forfeiting, which ends it like any other.
class ARemoteBattleEndHandler : public ABattleEndHandler {
protected:
    /// What the analytics of a completed battle hold besides the battle's own parameters.
    struct Completion {
        bool Win = false;
        bool Quit = false;
        std::string MatchId;
        std::optional<int64_t> Value;
    };

    /// What the end of the battle means for the player.
    struct Outcome {
        /// Those of the player's team, won or lost; 0 when the end holds no result for it.
        uint64_t Stars = 0;
        bool Win = false;
        /// The battle ended in a forfeit, whoever forfeited.
        bool Quit = false;
    };

    Outcome OutcomeOf(const BattleUpdate::BattleEnded& battleEnded) const;

    void BattleQuit() final;
    void RememberBattle() override;
    /// Asks the server for the battle's result, once more where the first ask got no answer. Without one, it
    /// logs that the results of the `mode`'s battle were not retrieved and, unless the battle has gone
    /// already, takes the player home.
    void RequestBattleResults(
        Callback<void(const Message<Serverproto::MultiplayerBattleResultResponse>&)> success,
        std::string_view mode);

    /// The analytics record of a completed battle: the battle's own parameters, its outcome, its match, the
    /// play speed and whether auto play was ever on.
    void LogBattleCompleted(const TelemetryInfo& info, const Completion& completion);
    /// The analytics of what the battle granted; `delta` may be null.
    void LogBattleDelta(const TelemetryInfo& info, const Message<Serverproto::InventoryDelta>& delta);
    /// The SDK's user attribute of that name takes the time the player last fought in the mode.
    void MarkParticipated(std::string_view attribute);
    /// All three of the above for a battle against another player, `participated` naming the mode's
    /// attribute; nothing where the battle has no analytics record.
    void LogMatchCompleted(const Ref<TelemetryInfo>& info, const Completion& completion,
                           const Message<Serverproto::InventoryDelta>& delta, std::string_view participated);

private:
    /// Leaves for home; where the result was asked for and failed with `code`, after saying why.
    void ResultsFailed(std::string_view mode, std::optional<int64_t> code = std::nullopt);

    Inject<DispatchSystem> _dispatch{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<BattleAutoBattleController> _autoBattleController{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
    /// How the battle was played, taken at its end: the answer may come after the battle has gone.
    float _playSpeed = 1.0f;
    bool _wasEverAuto = false;
};

}  // namespace Taviolo
