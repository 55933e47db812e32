// What `ABattle` answers about the battle's set-up.

#include "battle/services/battle.h"
#include "engine/core/lists.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"

namespace Taviolo::BattleLib {

namespace {

using Units = std::vector<Message<BattleBootstrap::Unit>>;

// Goes one level deep: the abilities of an added unit are not searched for further units. A unit
// with three abilities, one of which adds a unit, gives two entries.
void AppendWithAdds(Units& units, const BattleBootstrap::Unit& unit) {
    units.push_back(Share(unit));
    for (const BattleBootstrap::Ability& ability : unit.abilities()) {
        if (ability.has_add_unit()) {
            units.push_back(Share(ability.add_unit()));
        }
    }
}

// An unset protobuf string reads as empty, so this drops the names that were left out. Repeated
// names are kept.
void AppendName(std::vector<std::string>& names, const std::string& name) {
    if (!name.empty()) {
        names.push_back(name);
    }
}

void AppendNewName(std::vector<std::string>& names, const std::string& name) {
    if (!name.empty()) {
        Lists::AddUnique(names, name);
    }
}

}  // namespace

std::vector<Message<BattleBootstrap::Player>> ABattle::GetAllPlayers() const {
    return ShareAll(_battleData->players());
}

std::vector<Message<BattleBootstrap::Squad>> ABattle::GetAllSquads(PlayerFilter playerId) const {
    std::vector<Message<BattleBootstrap::Squad>> squads;
    for (const BattleBootstrap::Player& player : _battleData->players()) {
        // Tests whether a filter is present, not its value, so player 0 can be asked for like any
        // other. An id that nobody has gives an empty list.
        if (!playerId || player.player_id() == *playerId) {
            Lists::Append(squads, ShareAll(player.squads()));
        }
    }
    return squads;
}

std::vector<Message<BattleBootstrap::Spell>> ABattle::GetAllSpells(PlayerFilter playerId) const {
    std::vector<Message<BattleBootstrap::Spell>> spells;
    for (const BattleBootstrap::Player& player : _battleData->players()) {
        if (!playerId || player.player_id() == *playerId) {
            Lists::Append(spells, ShareAll(player.spells()));
        }
    }
    return spells;
}

// Units of the squads come first, each followed by its adds, then those that spells bring in.
// Nothing is merged, so two units with the same definition both appear.
Units ABattle::GetAllUnits(PlayerFilter playerId, bool excludeAdds) const {
    Units units;
    for (const auto& squad : GetAllSquads(playerId)) {
        for (const BattleBootstrap::Unit& unit : squad->units()) {
            if (excludeAdds) {
                units.push_back(Share(unit));
            } else {
                AppendWithAdds(units, unit);
            }
        }
    }
    for (const auto& spell : GetAllSpells(playerId)) {
        // What a spell brings in is an add itself, so `excludeAdds` drops it altogether. Otherwise
        // the units that its own abilities add come along too.
        if (!excludeAdds && spell->ability().has_add_unit()) {
            AppendWithAdds(units, spell->ability().add_unit());
        }
    }
    return units;
}

Units ABattle::GetLocalPlayerUnits(bool excludeAdds) const {
    return GetAllUnits(_playerId, excludeAdds);
}

std::vector<Message<BattleBootstrap::Ability>> ABattle::GetLocalPlayerAbilities() const {
    std::vector<Message<BattleBootstrap::Ability>> abilities;
    // Adds are included here, so their abilities are listed as well as those of the squads' units.
    for (const auto& unit : GetLocalPlayerUnits()) {
        Lists::Append(abilities, ShareAll(unit->abilities()));
    }
    for (const auto& spell : GetAllSpells(_playerId)) {
        // Reading an unset message field gives protobuf's default instance, which would end up in
        // the list as an empty ability.
        if (spell->has_ability()) {
            abilities.push_back(Share(spell->ability()));
        }
    }
    return abilities;
}

Message<BattleBootstrap::Player> ABattle::GetPlayer(uint8_t playerId) const {
    return Lists::FindOrNull(*_battleData->mutable_players(),
                             [&](const auto& player) { return player.player_id() == playerId; });
}

// The search covers adds and is limited to one player, so the id needs to be unique only among
// that player's units.
Message<BattleBootstrap::Unit> ABattle::GetUnitData(uint32_t bootstrapUniqueId, uint8_t playerId) const {
    return Lists::FindOrDefault(GetAllUnits(playerId), [&](const auto& unit) {
        return unit->bootstrap_unique_id() == bootstrapUniqueId;
    });
}

// Searches the units of every player, adds included. The first with the definition decides: if it
// lacks the ability, the result is empty and no later unit is tried.
std::string ABattle::GetAbilityIcon(uint64_t unitDefinitionId, uint32_t abilityId) const {
    const auto unit = Lists::FindOrDefault(
        GetAllUnits(), [&](const auto& each) { return each->definition_id() == unitDefinitionId; });
    if (!unit) {
        return {};
    }
    const auto* ability =
        Lists::FindOrNull(unit->abilities(), [&](const auto& each) { return each.id() == abilityId; });
    return ability != nullptr ? ability->icon() : "";
}

// Units often share a template, so each name is listed once, at its first appearance.
std::vector<std::string> ABattle::GetUnitAssets() const {
    std::vector<std::string> assets;
    for (const auto& unit : GetAllUnits()) {
        AppendNewName(assets, GamedataExtensions::GetTemplateSafe(*unit, 0));
        for (const BattleBootstrap::UnitAltTemplate& alternative : unit->alt_templates()) {
            AppendNewName(assets, alternative.asset_id());
        }
    }
    return assets;
}

// The effects common to all abilities come first, then those of units, adds included, then of
// spells, then the battle's own.
std::vector<uint64_t> ABattle::GetEffectVisualIds() const {
    std::vector<uint64_t> ids;
    const auto add = [&](const auto& more) {
        for (const uint64_t id : more) {
            Lists::AddUnique(ids, id);
        }
    };
    add(List(_gamedataDC->Constants().CommonAbilityEffects()));
    for (const auto& unit : GetAllUnits()) {
        add(unit->effect_def_ids());
    }
    for (const auto& spell : GetAllSpells()) {
        add(spell->effect_def_ids());
    }
    add(_battleData->visual_effect_ids());
    return ids;
}

std::vector<std::string> ABattle::EventCinematics() const {
    return Lists::ToVector(_battleData->event_cinematics());
}

std::vector<std::string> ABattle::GetCinematicAssets() const {
    std::vector<std::string> assets;
    // These names may repeat when encounters share a cinematic. The ones added after the loop are
    // checked against the whole list.
    for (const auto& encounter : GetEncounters()) {
        AppendName(assets, encounter->entry_cinematic());
        AppendName(assets, encounter->cinematic());
        AppendName(assets, encounter->exit_cinematic());
    }
    AppendNewName(assets, _battleData->intro_cinematic_override());
    AppendNewName(assets, _battleData->exit_cinematic_override());
    for (const std::string& cinematic : _battleData->event_cinematics()) {
        Lists::AddUnique(assets, cinematic);
    }
    return assets;
}

bool ABattle::HasEnvironment(int32_t index) const {
    return IsValidIndex(_battleData->environments(), index) && _battleData->environments(index).has_map();
}

// Walks down from the index to the nearest environment with a map. With maps at 0 and 2 only,
// index 1 gives 0 and index 3 gives 2. An index past the end starts at the last environment; a
// negative one, or an empty list, gives null at once.
const BattleBootstrap::Environment* ABattle::FindEnvironment(int32_t index) const {
    for (index = std::min(index, _battleData->environments_size() - 1); index >= 0; --index) {
        if (HasEnvironment(index)) {
            return &_battleData->environments(index);
        }
    }
    return nullptr;
}

// An encounter that stays on an earlier stage gets the assets of that stage, not an empty list.
std::vector<std::string> ABattle::GetEnvironmentAssets(int32_t index) const {
    std::vector<std::string> assets;
    if (const BattleBootstrap::Environment* environment = FindEnvironment(index)) {
        for (const std::string& name : environment->templates()) {
            AppendName(assets, name);
        }
        AppendName(assets, environment->vfxtemplate());
    }
    return assets;
}

// The result points into `_battleData`, so it must not outlive that message or be kept across a
// change to it.
const google::protobuf::RepeatedPtrField<BattleBootstrap::SpawnPoint>* ABattle::FindSpawnPoints(
    int32_t encounterIndex) const {
    if (const BattleBootstrap::Environment* environment = FindEnvironment(encounterIndex)) {
        return &environment->spawn_points();
    }
    LogError("Could not find spawn points at encounter index {0}", encounterIndex);
    // Index 0 below exists only when the list is not empty.
    if (_battleData->environments().empty()) {
        return nullptr;
    }
    return &_battleData->environments(0).spawn_points();
}

std::vector<Message<BattleBootstrap::SpawnPoint>> ABattle::GetSpawnPoints(int32_t encounterIndex) const {
    const auto* points = FindSpawnPoints(encounterIndex);
    return points != nullptr ? ShareAll(*points) : std::vector<Message<BattleBootstrap::SpawnPoint>>{};
}

// The camera asks for every unit's place in every frame, so this copies nothing.
Vector3 ABattle::GetSpawnPos(uint8_t teamId, uint8_t spawnIndex, int32_t encounterIndex) const {
    const auto* points = FindSpawnPoints(encounterIndex);
    if (points == nullptr) {
        return {};
    }
    int ofTheTeam = 0;
    for (const BattleBootstrap::SpawnPoint& point : *points) {
        // The counter moves only on points of the wanted team, as `&&` skips it for the others.
        // With points of teams 0, 1, 0, 1, spawn index 1 of team 1 is the fourth point.
        if (point.team_id() == teamId && ofTheTeam++ == spawnIndex) {
            // The flat y becomes the world's z, at height zero. Reversing mirrors x alone: (3, 5)
            // becomes (-3, 0, 5).
            return {_positionsReversed ? -point.x() : point.x(), 0.0f, point.y()};
        }
    }
    // The team has fewer points than the index asks for, so the unit is placed at the origin.
    return {};
}

// All encounters come from the map of the first environment; later environments only change the
// stage. An encounter's index is its place in this list.
std::vector<Message<BattleBootstrap::Encounter>> ABattle::GetEncounters() const {
    if (!HasEnvironment(0)) {
        return {};
    }
    return ShareAll(_battleData->environments(0).map().encounters());
}

Message<BattleBootstrap::Encounter> ABattle::GetEncounter(int32_t index) const {
    const auto encounters = GetEncounters();
    return IsValidIndex(encounters, index) ? encounters[index] : nullptr;
}

int32_t ABattle::GetEncountersLength() const {
    // Without a map the battle counts as one encounter, although `GetEncounters` is then empty and
    // `GetEncounter(0)` is null. A length of 1 therefore does not promise an encounter.
    return HasEnvironment(0) ? _battleData->environments(0).map().encounters_size() : 1;
}

std::optional<int32_t> ABattle::GetFirstEncounterIndex() const {
    const auto encounters = GetEncounters();
    if (encounters.empty()) {
        return std::nullopt;
    }
    const auto squads = GetAllSquads();
    const int first = Lists::FindIndex(encounters, [&](const auto& encounter) {
        return Lists::Any(squads, [&](const auto& squad) {
            // Squads name their encounter by id, while the result is an index. If only the third
            // encounter's id has a squad with units, the result is 2.
            return !squad->units().empty() && squad->encounter() == encounter->id();
        });
    });
    // When no encounter has units the search gives a negative index, which becomes the first
    // encounter.
    return std::max(first, 0);
}

std::string ABattle::GetEntryCinematicForEncounter(int32_t index) const {
    // Checked before the encounter is looked up, so the override holds even when there is no
    // encounter at index 0.
    if (index == 0 && !_battleData->intro_cinematic_override().empty()) {
        return _battleData->intro_cinematic_override();
    }
    const auto encounter = GetEncounter(index);
    return encounter ? encounter->entry_cinematic() : "";
}

std::string ABattle::GetBossCinematicForEncounter(int32_t index) const {
    const auto encounter = GetEncounter(index);
    return encounter ? encounter->cinematic() : "";
}

std::string ABattle::GetExitCinematicForEncounter(int32_t index) const {
    // The override closes the battle in place of the last encounter's own, and is played at the victory.
    const bool isLast = index == _battleData->environment().map().encounters_size() - 1;
    const auto encounter = GetEncounter(index);
    // The null test comes first because the last branch reads the encounter. Encounters before the
    // last keep their own cinematic even when an override is set.
    return !encounter || (isLast && !ExitCinematicOverride().empty()) ? "" : encounter->exit_cinematic();
}

}  // namespace Taviolo::BattleLib
