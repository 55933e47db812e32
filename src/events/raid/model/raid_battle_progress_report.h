#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/model/battle_records.h"
#include "engine/core/ordered_map.h"

namespace Taviolo {

/// The damage that each of the player's own units and spells dealt in one battle against a club's boss, and
/// the milestone points that it earned. Both the raid's and the club expedition's end build it; the
/// progress screen lists it. Ids keep the order in which they were first added.
class RaidBattleProgressReport final : public Object {
public:
    /// What building a report needs to know of the battle and of the player.
    struct Lookups {
        uint32_t PlayerTeamId = 0;
        /// The local player's bootstrap unit with that entity id, or null.
        std::function<Message<BattleBootstrap::Unit>(uint32_t entityId)> LocalUnit;
        /// The bootstrap player with that id, or null.
        std::function<Message<BattleBootstrap::Player>(uint32_t playerId)> Player;
        std::function<bool(uint64_t definitionId)> OwnsUnit;
        std::function<bool(uint64_t definitionId)> OwnsSpell;
    };

    /// The report of the player's own team: enemy damage, and what the player does not own, is left out, and
    /// a later report of the same entity replaces an earlier one. `XPEarnt` is left at 0.
    static Ref<RaidBattleProgressReport> FromBattleEnd(const BattleUpdate::BattleEnded& battleEnded,
                                                       const Lookups& lookups);

    void AddUnit(uint32_t unitId, Message<BattleBootstrap::Unit> unit);
    void AddUnitDamage(uint32_t unitId, uint32_t damage);
    void AddSpell(uint32_t spellId, Message<BattleBootstrap::Spell> spell);
    void AddSpellDamage(uint32_t spellId, uint32_t damage);

    std::vector<uint32_t> GetUnits() const { return _units.Keys(); }
    std::vector<uint32_t> GetSpells() const { return _spells.Keys(); }
    /// Null when the id is absent.
    Message<BattleBootstrap::Unit> GetUnit(uint32_t unitId) const;
    Message<BattleBootstrap::Spell> GetSpell(uint32_t spellId) const;
    /// 0 when the id is absent.
    uint32_t GetUnitDamage(uint32_t unitId) const;
    uint32_t GetSpellDamage(uint32_t spellId) const;

    uint64_t XPEarnt = 0;

private:
    OrderedMap<uint32_t, Message<BattleBootstrap::Unit>> _units;
    OrderedMap<uint32_t, uint32_t> _unitDamages;
    OrderedMap<uint32_t, Message<BattleBootstrap::Spell>> _spells;
    OrderedMap<uint32_t, uint32_t> _spellDamages;
};

}  // namespace Taviolo
