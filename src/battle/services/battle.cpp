#include "battle/services/battle.h"

#include "battle/model/battle_config.h"
#include "framework/time/chronos.h"
#include "net/proto_util.h"

namespace Taviolo::BattleLib {

namespace {

AppStatic<bool> s_active;

}  // namespace

ABattle::ABattle(uint8_t playerId, std::string battleDataBuffer)
    : _battleDataBuffer(std::move(battleDataBuffer)), _playerId(playerId) {}

bool ABattle::Active() {
    return *s_active;
}

void ABattle::Initialize(Finished finished) {
    s_active = true;
    InternalInit(std::move(finished));
}

bool ABattle::ReadBattleData() {
    if (!_battleData) {
        _battleData = ProtoUtil::TryParseBattleData(_battleDataBuffer);
    }
    if (!_battleData) {
        return false;
    }
    const Message<BattleBootstrap::Player> player = GetLocalPlayer();
    if (!player) {
        LogError("The battle has no player with id {0}", int{_playerId});
        return false;
    }
    _playerTeamId = static_cast<uint8_t>(player->team_id());
    _positionsReversed = _battleConfig->AllowReversedPositions && _playerTeamId != 0;
    return true;
}

void ABattle::Shutdown() {
    s_active = false;
    _isShutdown = true;
}

DBattleLibMetrics ABattle::GetMetrics(int32_t payloadSize) const {
    return {.Time = Chronos::CurrentRealTimeUtc(), .PayloadSize = payloadSize};
}

void ABattle::PlayerCast(AbilitySourceType sourceType, uint8_t sourceId, uint8_t abilityId, uint8_t target,
                         uint8_t spawnIndex, uint8_t manaCost) {
    _pendingAbilities.push_back({manaCost, {sourceType, sourceId, abilityId}});
    const Lock lock(_exchangeLock);
    PlayerMessage::Cast& cast = *_playerMessage.add_casts();
    cast.set_source_type(static_cast<uint32_t>(sourceType));
    cast.set_source_id(sourceId);
    cast.set_ability_id(abilityId);
    cast.set_target_unit(target);
    cast.set_spawn_index(spawnIndex);
}

void ABattle::SetPreferredTargetId(uint8_t unitId) {
    const Lock lock(_exchangeLock);
    if (unitId != INVALID_BYTE_ID) {
        _preferredTargetId = unitId;
    }
}

void ABattle::PlayerAutoBattle(bool enabled) {
    const Lock lock(_exchangeLock);
    _playerMessage.mutable_auto_battle()->set_enabled(enabled);
}

void ABattle::PlayerCinematicDone(uint8_t encounterIndex) {
    const Lock lock(_exchangeLock);
    PlayerMessage::CinematicDone& done = *_playerMessage.mutable_cinematic_done();
    done.set_encounterindex(std::max<uint32_t>(done.encounterindex(), encounterIndex));
}

void ABattle::EventCinematicDone(uint8_t eventIndex) {
    const Lock lock(_exchangeLock);
    if (!_playerMessage.has_event_cinematic_done()) {
        _playerMessage.mutable_event_cinematic_done()->set_event_index(eventIndex);
    }
}

void ABattle::EncounterExitCinematicFinished(uint8_t encounterIndex) {
    const Lock lock(_exchangeLock);
    if (!_playerMessage.has_encounter_end_cinematic_done()) {
        _playerMessage.mutable_encounter_end_cinematic_done()->set_encounter_index(encounterIndex);
    }
}

void ABattle::BattleChoiceDecided(uint64_t choiceId, bool accepted) {
    const Lock lock(_exchangeLock);
    if (!_playerMessage.has_battle_choice_decided()) {
        _playerMessage.mutable_battle_choice_decided()->set_id(choiceId);
        _playerMessage.mutable_battle_choice_decided()->set_accepted(accepted);
    }
}

const std::string* ABattle::BuildPlayerMessageBuffer() {
    const Lock lock(_exchangeLock);
    if (_playerMessage.has_auto_battle()) {
        _playerMessage.mutable_auto_battle()->set_preferred_target(_preferredTargetId);
    }
    _playerMessage.SerializeToString(&_playerMessageBytes);
    _playerMessage.Clear();
    return _playerMessageBytes.empty() ? nullptr : &_playerMessageBytes;
}

void ABattle::PlayerQuit() {
    if (_battleConfig->UseRemoteControlForQuit) {
        SendRemoteControlQuit();
    } else {
        _playerQuit = true;
    }
}

void ABattle::PlayerEmote(uint64_t) {
    LogWarning("PlayerEmote is unimplemented");
}

void ABattle::SendRemoteControlQuit() {
    LogError("ERROR: No handling for remote control quit");
}

bool ABattle::RemovePendingAbility(AbilitySourceType sourceType, uint8_t sourceId, uint8_t abilityId) {
    const auto found = std::ranges::find(_pendingAbilities, DBattleAbilityId(sourceType, sourceId, abilityId),
                                         &DPendingAbility::Id);
    if (found == _pendingAbilities.end()) {
        return false;
    }
    _pendingAbilities.erase(found);
    return true;
}

bool ABattle::RemovePendingAbilities(uint8_t unitId) {
    return std::erase_if(_pendingAbilities,
                         [&](const DPendingAbility& pending) { return pending.Id.SourceId == unitId; }) > 0;
}

}  // namespace Taviolo::BattleLib
