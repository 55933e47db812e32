/*
 * Gathers the player's inputs during a battle and packs them into one message at a time. Casts
 * queue up in order, while every other input has a single slot with its own rule for repeats: the
 * latest, the highest or the first value stays. BuildPlayerMessageBuffer empties all of them under
 * their locks. Casts are also kept as pending abilities, apart from the queue, until they are
 * removed by ability or by unit.
 */
#include "battle/services/battle.h"

#include "battle/model/battle_config.h"
#include "framework/time/chronos.h"
#include "net/proto_util.h"

namespace Taviolo::BattleLib {

namespace {

// One flag for all battle objects. Shutdown clears it whichever battle set it, so an old battle
// has to be shut down before the next is initialized.
AppStatic<bool> s_active;

}  // namespace

// Only stores the data; ReadBattleData parses it and may fail.
ABattle::ABattle(uint8_t playerId, std::string battleDataBuffer)
    : _battleDataBuffer(std::move(battleDataBuffer)), _playerId(playerId) {
    _castQueue.Casts.reserve(CastQueue::INITIAL_CAPACITY);
    _pendingAbilities.reserve(CastQueue::INITIAL_CAPACITY);
    _playerMessageBytes.reserve(INITIAL_OUTGOING_BUFFER_SIZE);
}

bool ABattle::Active() {
    return *s_active;
}

void ABattle::Initialize(Finished finished) {
    s_active = true;
    InternalInit(std::move(finished));
}

bool ABattle::ReadBattleData() {
    // Parsed once: a later call reuses the result, while a failed parse is tried again.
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
    _playerTeamId = ByteId(player->team_id());
    // Needs both the setting and a team other than 0: team 1 is reversed where the setting allows
    // it, team 0 never.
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
    {
        // The lock covers the queue alone, which BuildPlayerMessageBuffer drains under the same
        // mutex. The pending list has no lock here or where it is trimmed, so those calls must not
        // overlap.
        const Lock lock(_castQueue.Mutex);
        _castQueue.Casts.push_back({sourceType, sourceId, abilityId, target, spawnIndex});
    }
    _pendingAbilities.push_back({manaCost, {sourceType, sourceId, abilityId}});
}

void ABattle::SetPreferredTargetId(uint8_t unitId) {
    // An invalid id keeps the former target. The target travels only with an auto battle request,
    // so a change by itself sends nothing.
    if (unitId != INVALID_BYTE_ID) {
        _preferredTargetId = unitId;
    }
}

void ABattle::PlayerAutoBattle(bool enabled) {
    // The latest wins: on and then off before the next message sends only off.
    _autoBattleRequest.Update([&](bool& isSet, bool& value) {
        isSet = true;
        value = enabled;
    });
}

void ABattle::PlayerCinematicDone(uint8_t encounterIndex) {
    _cinematicDoneRequest.Update([&](bool& isSet, uint8_t& value) {
        // The highest encounter wins, so a late report cannot take the slot back: 2 followed by 1
        // still sends 2.
        if (!isSet || value < encounterIndex) {
            isSet = true;
            value = encounterIndex;
        }
    });
}

namespace {

/// Keeps the first value given since the last take.
template <class T>
auto SetOnce(const T& given) {
    // Holds the value by reference, so Update has to run it before returning: the pair made in
    // BattleChoiceDecided lives only to the end of that statement.
    return [&given](bool& isSet, T& value) {
        if (!std::exchange(isSet, true)) {
            value = given;
        }
    };
}

}  // namespace

void ABattle::EventCinematicDone(uint8_t eventIndex) {
    _eventCinematicDoneRequest.Update(SetOnce(eventIndex));
}

void ABattle::EncounterExitCinematicFinished(uint8_t encounterIndex) {
    _encounterExitCinematicDoneRequest.Update(SetOnce(encounterIndex));
}

void ABattle::BattleChoiceDecided(uint64_t choiceId, bool accepted) {
    _battleChoiceDecidedRequest.Update(SetOnce(std::pair(choiceId, accepted)));
}

// Null when there is nothing to send. Otherwise the result points into this object and is
// overwritten by the next message built, so it must be used or copied before then.
const std::string* ABattle::BuildPlayerMessageBuffer() {
    _playerMessage.Clear();
    {
        const Lock lock(_castQueue.Mutex);
        for (const DPlayerCast& queued : _castQueue.Casts) {
            PlayerMessage::Cast& cast = *_playerMessage.add_casts();
            cast.set_source_type(static_cast<uint32_t>(queued.SourceType));
            cast.set_source_id(queued.SourceId);
            cast.set_ability_id(queued.AbilityId);
            cast.set_target_unit(queued.Target);
            cast.set_spawn_index(queued.SpawnIndex);
        }
        // Emptied under the same lock that guarded the copying, so a cast added meanwhile is
        // neither lost nor sent twice.
        _castQueue.Casts.clear();
    }
    // One lock after the other.
    const std::optional<bool> autoBattle = _autoBattleRequest.Take();
    // Taking a request also frees its slot, so each is sent once; all are taken before the test
    // for an empty message.
    const std::optional<uint8_t> cinematicDone = _cinematicDoneRequest.Take();
    const std::optional<uint8_t> eventCinematicDone = _eventCinematicDoneRequest.Take();
    const std::optional<uint8_t> exitCinematicDone = _encounterExitCinematicDoneRequest.Take();
    const std::optional<std::pair<uint64_t, bool>> choice = _battleChoiceDecidedRequest.Take();
    if (_playerMessage.casts().empty() && !autoBattle && !cinematicDone && !eventCinematicDone &&
        !exitCinematicDone && !choice) {
        return nullptr;
    }
    if (autoBattle) {
        _playerMessage.mutable_auto_battle()->set_enabled(*autoBattle);
        _playerMessage.mutable_auto_battle()->set_preferred_target(_preferredTargetId);
    }
    if (cinematicDone) {
        _playerMessage.mutable_cinematic_done()->set_encounterindex(*cinematicDone);
    }
    if (exitCinematicDone) {
        _playerMessage.mutable_encounter_end_cinematic_done()->set_encounter_index(*exitCinematicDone);
    }
    if (eventCinematicDone) {
        _playerMessage.mutable_event_cinematic_done()->set_event_index(*eventCinematicDone);
    }
    if (choice) {
        _playerMessage.mutable_battle_choice_decided()->set_id(choice->first);
        _playerMessage.mutable_battle_choice_decided()->set_accepted(choice->second);
    }
    _playerMessageBytes = Engine::WireBytes(_playerMessage);
    // Only casts wait for an answer; a message with just a cinematic or a choice leaves the flag
    // as it was.
    if (!_playerMessage.casts().empty()) {
        _isAwaitingAnswer = true;
    }
    return &_playerMessageBytes;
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
    // Removes the first match only, and the mana cost plays no part in it: an ability cast twice
    // stays pending once after one call.
    const auto found = std::ranges::find(_pendingAbilities, DBattleAbilityId(sourceType, sourceId, abilityId),
                                         &DPendingAbility::Id);
    if (found == _pendingAbilities.end()) {
        return false;
    }
    _pendingAbilities.erase(found);
    return true;
}

bool ABattle::RemovePendingAbilities(uint8_t unitId) {
    // Matches on the source id alone, whatever the source type, and removes every hit; the result
    // tells whether there was one.
    return std::erase_if(_pendingAbilities,
                         [&](const DPendingAbility& pending) { return pending.Id.SourceId == unitId; }) > 0;
}

}  // namespace Taviolo::BattleLib
