/*
 * Runs the client's side of a battle over an abstract transport that subclasses supply. Each
 * Update checks the connection, handles at most one control text, sends pending input, takes in at
 * most one batch of results and then lets ABattle advance. Failures go through the atomic
 * _networkCondition: ReportFailure marks the first one, and the next Update of an unfinished
 * battle acts on it in Recover.
 */
#include "battle/services/remote_battle.h"

#include <cmath>

#include "battle/model/battle_config.h"
#include "battle/services/remote_control_text.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state_machine.h"
#include "social/pvp/services/multiplayer_recovery.h"

namespace Taviolo {
class HomeGameState;
}

namespace Taviolo::BattleLib {

namespace {
using Text = RemoteControlText;
}

RemoteBattle::RemoteBattle(uint8_t playerId, std::string bootstrapBytes, std::string battleId)
    : ABattle(playerId, std::move(bootstrapBytes)), _battleId(std::move(battleId)) {}

void RemoteBattle::Begin() {
    _dispatch->Register(this);
    // Set before the message goes out, so that IsOwedAnAnswer already holds while the server has
    // yet to reply. AllClientsReady clears it.
    _isReadyUnanswered = true;
    SendControlMessage(BattleBootstrap::ClientReady);
    SendSpeed(0);
}

void RemoteBattle::Update() {
    // After the battle has ended, a lost connection is ignored and the results at hand go on
    // playing. Before that, a failed connection stops the whole update, ABattle's part included.
    if (!_battleHasEnded && !IsConnectionOkay()) {
        Recover();
        return;
    }
    if (const std::optional<std::string> text = GetNextControlMessage()) {
        HandleControlMsgString(*text);
    }
    if (const std::string* message = BuildPlayerMessageBuffer()) {
        SendMessage(*message);
    }
    // While earlier results wait to be processed, no further batch is fetched from the transport.
    if (!WaitingToProcessResults()) {
        const std::optional<std::string> batch = GetNextMessage();
        if (batch && !HandleResultBuffer(*batch)) {
            // What was missed can only be had by joining the battle again.
            ReportFailure();
        }
    }
    ABattle::Update();
}

bool RemoteBattle::AcceptsBatch(const Serverproto::BattleLib_UpdateResultList& batch) {
    // The battle's clock would never reach a result at no time, and the replay would stand still for good.
    for (const BattleUpdate& result : batch.results()) {
        // All results are checked before any state changes, so a refused batch leaves _takenUpToS
        // and the forfeit flag as they were.
        if (!std::isfinite(result.clock_s())) {
            LogError("Battle results at no time: a result at {0} s", result.clock_s());
            return false;
        }
    }
    if (batch.results().empty()) {
        return true;
    }
    // Replayed, it would turn the battle back to an earlier moment, such as a turn that is over, and leave
    // the player waiting for what the server has already had.
    const float startS = batch.results(0).clock_s();
    // The comparison is strict, so results of one moment may be split over two batches. After a
    // batch up to 12.0 s, one that starts at 12.0 s is taken and one that starts at 11.5 s is
    // refused.
    if (_takenUpToS && startS < *_takenUpToS) {
        LogError("Battle results out of order: a batch from {0} s came after one up to {1} s", startS,
                 *_takenUpToS);
        return false;
    }
    // The larger of the first and last times is kept, so the mark cannot fall below the batch's
    // own start.
    _takenUpToS = std::max(startS, batch.results().rbegin()->clock_s());
    // Any batch with results that is accepted counts as the answer to a forfeit, not just one that
    // holds the battle's end.
    _isForfeitUnanswered = false;
    return true;
}

void RemoteBattle::ReportFailure() {
    NetworkCondition expected = NetworkCondition::Okay;
    // Moves from Okay to HadError and from no other state, so a failure reported during recovery
    // does not start a second one. The atomic exchange lets several threads report at once.
    _networkCondition.compare_exchange_strong(expected, NetworkCondition::HadError);
}

void RemoteBattle::Recover() {
    // Runs on each update until the battle is left, and Shutdown calls it too, so a transport's
    // Disconnect has to bear repeated calls.
    Disconnect();
    // The exchange returns the earlier state: HadError lets the first call through, and later
    // calls find AttemptingRecovery and stop here. Rejoining is thus tried once per battle object,
    // with home as the fallback.
    if (_networkCondition.exchange(NetworkCondition::AttemptingRecovery) != NetworkCondition::HadError) {
        return;
    }
    _gameStateMachine->ForceGetPlayerNextTransition();
    if (!_mpRecovery->TryRecovery()) {
        _gameStateMachine->EnterState<HomeGameState>();
    }
}

void RemoteBattle::Shutdown() {
    Disconnect();
    _dispatch->Unregister(this);
    ABattle::Shutdown();
}

void RemoteBattle::PlayerEmote(uint64_t emoteId) {
    SendControlMessage(BattleBootstrap::Emote, Text::JoinData(int{PlayerId()}, emoteId));
}

void RemoteBattle::SetBattleSpeed(float timeScale, AutoBattle::Speed speed) {
    _ourBattleSpeed = timeScale;
    // Stored here as well as sent, so our own turns find the new speed without waiting for the
    // server to echo it.
    _speedIndexLookup[PlayerId()] = speed;
    SendSpeed(static_cast<int>(speed));
}

void RemoteBattle::SendSpeed(int speedIndex) {
    // The data are the player id, the time scale and the speed's index, in that order.
    SendControlMessage(BattleBootstrap::BattleSpeed,
                       Text::JoinData(int{PlayerId()}, _ourBattleSpeed, speedIndex));
}

void RemoteBattle::SendRemoteControlQuit() {
    _isForfeitUnanswered = true;
    SendControlMessage(BattleBootstrap::Forfeit, Text::JoinData(int{PlayerId()}));
}

void RemoteBattle::SendControlMessage(BattleBootstrap::RemoteControl code, std::string_view data) {
    SendControlText(Text::Write(code, data));
}

void RemoteBattle::HandleControlMsgString(const std::string& text) {
    const std::optional<Text> control = Text::Parse(text);
    if (!control) {
        return;
    }
    switch (control->Code) {
        case BattleBootstrap::AllClientsReady:
            LogInfo("All clients ready for remote battle.");
            _isReadyUnanswered = false;
            _dispatch->Dispatch(DBattleBeginAction{});
            break;
        case BattleBootstrap::Emote:
            if (const std::optional<Text::Emote> emote = control->ReadEmote()) {
                _dispatch->Dispatch(DBattlePlayEmoteAction{emote->PlayerId, emote->EmoteId});
            } else {
                LogError("Received invalid emote control msg: [{0}]", text);
            }
            break;
        case BattleBootstrap::BattleSpeed:
            if (const std::optional<Text::Speed> speed = control->ReadSpeed()) {
                // The new speed is just noted here. It takes effect when that player's next turn
                // starts.
                _speedIndexLookup[speed->PlayerId] = speed->Index;
            } else {
                LogError("Received invalid speed control message: {0}", text);
            }
            break;
        case BattleBootstrap::ServerSocketFailure:
            LogInfo("Socket connection had failure.");
            ReportFailure();
            break;
        default:
            LogWarning("Unrecognized control code: {0}",
                       BattleBootstrap::RemoteControl_IsValid(control->Code)
                           ? BattleBootstrap::RemoteControl_Name(control->Code)
                           : std::to_string(control->Code));
    }
}

void RemoteBattle::HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitTurnStarted> action) {
    // Everyone watches a turn at the speed of the player who takes it.
    _dispatch->Dispatch(DBattleAutoBattleStateChangedAction{
        .ActionType = DBattleAutoBattleStateChangedAction::PlayerChangedUpdateSpeed,
        .Speed = Lists::ValueOr(_speedIndexLookup, static_cast<uint8_t>(action.Msg->player_id()),
                                _battleConfig->DefaultBattleSpeed)});
}

}  // namespace Taviolo::BattleLib
