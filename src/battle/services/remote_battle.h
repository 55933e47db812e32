#pragma once

#include <map>

#include "battle/model/battle_actions.h"
#include "battle/services/battle.h"
#include "framework/dispatch/dispatch_handler.h"

namespace Tessark {
class GameStateMachine;
}

namespace Taviolo {
class MultiplayerRecovery;
}

namespace Taviolo::BattleLib {

/// A battle that a battle server runs. Input and results travel as binary messages, and all else as control
/// texts of the form "rc:CODE:DATA". When the connection fails, the battle is entered afresh or given up.
class RemoteBattle : public ABattle, public Handles<DBattleMsgAction<BattleUpdate::UnitTurnStarted>> {
public:
    const std::string& BattleId() const { return _battleId; }

    void Begin() override;
    void Update() override;
    void Shutdown() override;
    void PlayerEmote(uint64_t emoteId) override;
    void SetBattleSpeed(float timeScale, AutoBattle::Speed speed) override;
    void HandleBattleCatchupTimeout() override { ReportFailure(); }
    bool DetectBadConnection() const override { return true; }
    bool AllowCatchupTimeScale() const override { return true; }

protected:
    RemoteBattle(uint8_t playerId, std::string bootstrapBytes, std::string battleId);

    // The transport
    virtual void Disconnect() = 0;
    virtual void SendControlText(std::string text) = 0;
    virtual void SendMessage(std::string bytes) = 0;
    virtual std::optional<std::string> GetNextControlMessage() = 0;
    virtual std::optional<std::string> GetNextMessage() = 0;

    /// A batch that begins before the last one taken in ended is out of order: it came twice, or late. One
    /// with a result at no time is refused too.
    bool AcceptsBatch(const Serverproto::BattleLib_UpdateResultList& batch) override;

    /// Whether the server owes the client an answer: word that all clients are ready, after its own; the
    /// results of the casts it has sent; the end, after a forfeit.
    bool IsOwedAnAnswer() const {
        return !_battleHasEnded && (_isReadyUnanswered || _isForfeitUnanswered || IsWaitingForAnswer());
    }

    // For any thread.
    bool IsConnectionOkay() const { return _networkCondition == NetworkCondition::Okay; }
    void ReportFailure();

private:
    enum class NetworkCondition { Okay, HadError, AttemptingRecovery };

    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitTurnStarted> action) override;
    void SendRemoteControlQuit() override;
    void SendControlMessage(BattleBootstrap::RemoteControl code, std::string_view data = {});
    void SendSpeed(int speedIndex);
    void HandleControlMsgString(const std::string& text);
    void Recover();

    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<MultiplayerRecovery> _mpRecovery{this};
    const std::string _battleId;
    std::atomic<NetworkCondition> _networkCondition = NetworkCondition::Okay;
    float _ourBattleSpeed = 1.0f;
    bool _isReadyUnanswered = false;
    bool _isForfeitUnanswered = false;
    /// The battle time of the last result taken in.
    std::optional<float> _takenUpToS;
    /// By player id.
    std::map<uint8_t, AutoBattle::Speed> _speedIndexLookup;
};

}  // namespace Taviolo::BattleLib
