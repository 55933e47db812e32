#include "battle/services/remote_battle.h"

#include <fmt/format.h>

#include "battle/model/battle_config.h"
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

constexpr std::string_view REMOTE_CONTROL_PREFIX = "rc:";
constexpr char REMOTE_CONTROL_DATA_SEPARATOR = ':';

/// Written alike in every culture.
template <class... Numbers>
std::string JoinData(Numbers... numbers) {
    return Strings::Join({fmt::to_string(numbers)...}, std::string(1, REMOTE_CONTROL_DATA_SEPARATOR));
}

}  // namespace

RemoteBattle::RemoteBattle(uint8_t playerId, std::string bootstrapBytes, std::string battleId)
    : ABattle(playerId, std::move(bootstrapBytes)), _battleId(std::move(battleId)) {}

void RemoteBattle::Begin() {
    _dispatch->Register(this);
    SendControlMessage(BattleBootstrap::ClientReady);
    SendSpeed(0);
}

void RemoteBattle::Update() {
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
    if (!WaitingToProcessResults()) {
        const std::optional<std::string> batch = GetNextMessage();
        if (batch && !HandleResultBuffer(*batch)) {
            // What was missed can only be had by joining the battle again.
            ReportFailure();
        }
    }
    ABattle::Update();
}

void RemoteBattle::ReportFailure() {
    NetworkCondition expected = NetworkCondition::Okay;
    _networkCondition.compare_exchange_strong(expected, NetworkCondition::HadError);
}

void RemoteBattle::Recover() {
    Disconnect();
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
    SendControlMessage(BattleBootstrap::Emote, JoinData(int{PlayerId()}, emoteId));
}

void RemoteBattle::SetBattleSpeed(float timeScale, AutoBattle::Speed speed) {
    _ourBattleSpeed = timeScale;
    _speedIndexLookup[PlayerId()] = speed;
    SendSpeed(static_cast<int>(speed));
}

void RemoteBattle::SendSpeed(int speedIndex) {
    SendControlMessage(BattleBootstrap::BattleSpeed, JoinData(int{PlayerId()}, _ourBattleSpeed, speedIndex));
}

void RemoteBattle::SendRemoteControlQuit() {
    SendControlMessage(BattleBootstrap::Forfeit, JoinData(int{PlayerId()}));
}

void RemoteBattle::SendControlMessage(BattleBootstrap::RemoteControl code, std::string_view data) {
    std::string text = std::string(REMOTE_CONTROL_PREFIX) + std::to_string(code);
    if (!data.empty()) {
        text.append(1, REMOTE_CONTROL_DATA_SEPARATOR).append(data);
    }
    SendControlText(std::move(text));
}

void RemoteBattle::HandleControlMsgString(const std::string& text) {
    if (text.size() <= REMOTE_CONTROL_PREFIX.size()) {
        return;
    }
    const Parts parts =
        Strings::Split(text.substr(REMOTE_CONTROL_PREFIX.size()), REMOTE_CONTROL_DATA_SEPARATOR);
    const std::optional<int32_t> code = Strings::Parse<int32_t>(parts.front());
    if (!code) {
        return;
    }
    switch (*code) {
        case BattleBootstrap::AllClientsReady:
            LogInfo("All clients ready for remote battle.");
            _dispatch->Dispatch(DBattleBeginAction{});
            break;
        case BattleBootstrap::Emote:
            if (!HandleEmote(parts)) {
                LogError("Received invalid emote control msg: [{0}]", text);
            }
            break;
        case BattleBootstrap::BattleSpeed:
            if (!HandleSpeed(parts)) {
                LogError("Received invalid speed control message: {0}", text);
            }
            break;
        case BattleBootstrap::ServerSocketFailure:
            LogInfo("Socket connection had failure.");
            ReportFailure();
            break;
        default:
            LogWarning("Unrecognized control code: {0}", BattleBootstrap::RemoteControl_IsValid(*code)
                                                             ? BattleBootstrap::RemoteControl_Name(*code)
                                                             : std::to_string(*code));
    }
}

/// The parts are the code, the player and the emote.
bool RemoteBattle::HandleEmote(const Parts& parts) {
    if (parts.size() != 3) {
        return false;
    }
    const auto playerId = Strings::Parse<uint32_t>(parts[1]);
    const auto emoteId = Strings::Parse<uint64_t>(parts[2]);
    if (!playerId || !emoteId) {
        return false;
    }
    _dispatch->Dispatch(DBattlePlayEmoteAction{*playerId, *emoteId});
    return true;
}

/// The parts are the code, the player, the time scale and the speed's index.
bool RemoteBattle::HandleSpeed(const Parts& parts) {
    if (parts.size() != 4) {
        return false;
    }
    const auto playerId = Strings::Parse<uint32_t>(parts[1]);
    const auto index = Strings::Parse<int32_t>(parts[3]);
    if (!playerId || !index || !AutoBattle::IsSpeed(*index)) {
        return false;
    }
    _speedIndexLookup[static_cast<uint8_t>(*playerId)] = static_cast<AutoBattle::Speed>(*index);
    return true;
}

void RemoteBattle::HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitTurnStarted> action) {
    // Everyone watches a turn at the speed of the player who takes it.
    _dispatch->Dispatch(DBattleAutoBattleStateChangedAction{
        .ActionType = DBattleAutoBattleStateChangedAction::PlayerChangedUpdateSpeed,
        .Speed = Lists::ValueOr(_speedIndexLookup, static_cast<uint8_t>(action.Msg->player_id()),
                                _battleConfig->DefaultBattleSpeed)});
}

}  // namespace Taviolo::BattleLib
