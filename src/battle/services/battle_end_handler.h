#pragma once

#include <cstdint>
#include <optional>

#include "battle/model/i_battle_end_handler.h"
#include "framework/logging/log.h"

namespace Serverproto {
class BattleService;
}

namespace Tessark {
class GameStateMachine;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo::BattleLib {
class ABattle;
}

namespace Taviolo {

class BattleHandler;
class MultiplayerRecovery;
class SystemDialogManager;

/// The base of every mode's end handler. The answer to an end's report often comes after the battle has
/// gone: shut down, or disposed with its container because the player went elsewhere meanwhile. So the
/// battle is remembered when it ends, and a late answer asks `IsBattleGone` before it goes near the
/// battle's services.
class ABattleEndHandler : public Object, public IBattleEndHandler, public Loggable<LogCategory::Battle> {
public:
    void HandleBattleEnd(const Message<BattleUpdate::BattleEnded>& battleEnded) final;
    void HandleBattleQuit() final;

protected:
    virtual void BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) = 0;
    virtual void BattleQuit() = 0;
    /// Runs when the battle ends or is quit, before the mode hears of it. What an answer needs of the
    /// battle must be taken here, while the battle's services are sure to be there.
    virtual void RememberBattle();

    /// Shut down, or disposed with its container, since it ended.
    bool IsBattleGone() const;
    /// A battle that the app may rejoin after a restart is kept until its result has been answered: a result
    /// that came, or a refusal, forgets it; a call that got no answer keeps it, so that the next start
    /// rejoins the battle and asks again. `failure` is the failed call's code, none when the result came.
    void ForgetRejoinableBattle(std::optional<int64_t> failure = std::nullopt);
    /// Whether a result call that failed with `code` is to be asked once more: it got no answer, so the
    /// server may never have heard it, the battle still stands, and it has not been asked again yet. The
    /// player's record is then read again at the next change of state, for what an ask that was heard granted
    /// unseen.
    bool AsksAgain(int64_t code);
    /// Leaves the battle for home once its result has failed for good, after a dialog that says why: without
    /// it the player would stand at home with no word of the battle that they fought.
    void ExitHomeSayingWhy(int64_t code);

    Inject<BattleLib::ABattle> _battle{this};
    Inject<BattleHandler> _battleHandler{this};
    Inject<Serverproto::BattleService> _battleService{this};
    Inject<MultiplayerRecovery> _mpRecovery{this};

private:
    Weak<BattleLib::ABattle> _endedBattle;
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<SystemDialogManager> _resultDialog{this};
    Inject<LocalizationManager> _resultWords{this};
    bool _askedAgain = false;
};

}  // namespace Taviolo
