#pragma once

#include <vector>

#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class GamedataDomainController;
class InventoryUtility;
class PlayerDomainController;

/// Every order in which spells are listed. A comparison is negative when its first spell goes first.
class SpellSorter final : public Object {
public:
    using SpellDef = const Gamedata::Spell*;
    using OwnedSpell = Message<Serverproto::Spell>;

    /// The collection: owned spells, the most advanced first, then those still to unlock.
    void Sort(std::vector<SpellDef>& spellDefs) const;

    /// The most advanced first, after the selected spells in their order.
    void Sort(std::vector<OwnedSpell>& spells, const std::vector<OwnedSpell>& selectedSpells = {}) const;

    int CompareLevel(SpellDef left, SpellDef right) const;

private:
    /// For two spells that are not owned.
    int Compare(SpellDef left, SpellDef right) const;
    int Compare(const OwnedSpell& left, const OwnedSpell& right) const;
    int ComparePromotionMaterials(SpellDef left, SpellDef right) const;
    int CompareName(SpellDef left, SpellDef right) const;

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<LocalizationManager> _lm{this};
    Inject<InventoryUtility> _inventoryUtility{this};
};

}  // namespace Taviolo
