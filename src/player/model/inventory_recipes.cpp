// InventoryUtility: the recipes of items and of spell levels.

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

/// How much of the owned stock of each item a walk has taken so far. Each walk has its own, so that no query
/// can see another's. A walk meets few items, which it keeps in place: the lists that ask about every row's
/// gear on each binding then allocate nothing.
class InventoryUtility::ReservedStock {
public:
    /// 0 for an item not met before.
    int64_t& operator[](uint64_t itemId) {
        for (size_t index = 0; index < _inlineCount; ++index) {
            if (_inline[index].first == itemId) {
                return _inline[index].second;
            }
        }
        for (auto& [id, count] : _overflow) {
            if (id == itemId) {
                return count;
            }
        }
        if (_inlineCount < _inline.size()) {
            _inline[_inlineCount] = {itemId, 0};
            return _inline[_inlineCount++].second;
        }
        return _overflow.emplace_back(itemId, 0).second;
    }

private:
    std::array<std::pair<uint64_t, int64_t>, 16> _inline {};
    size_t _inlineCount = 0;
    std::vector<std::pair<uint64_t, int64_t>> _overflow;
};

/// How one walk of a recipe tree goes.
struct InventoryUtility::CraftQuery {
    bool CheckIngredientRecipes = true;
    /// When set, receives the path that failed, and missing currency is overlooked.
    std::vector<uint64_t>* Trace = nullptr;
};

template <class Recipe>
bool InventoryUtility::CanCraftRecipe(const Recipe* recipe, ReservedStock& ingredientsToBeConsumed,
                                      int64_t amountToCraft, const CraftQuery& query, int depth) const {
    const auto ingredients = List(OrEmpty(recipe).Ingredients());
    if (ingredients.empty() || depth >= GamedataExtensions::MAX_RECIPE_LEVELS) {
        return false;
    }
    for (const auto* ingredient : ingredients) {
        const uint64_t itemId = ingredient->ItemId();
        int64_t needed = 0;
        const bool isCountable = !__builtin_mul_overflow(amountToCraft, ingredient->Count(), &needed);
        if (!isCountable || !ReserveIngredient(itemId, needed, ingredientsToBeConsumed, query, depth)) {
            if (query.Trace != nullptr) {
                query.Trace->insert(query.Trace->begin(), itemId);
            }
            return false;
        }
    }
    return true;
}

bool InventoryUtility::ReserveIngredient(uint64_t itemId, int64_t needed,
                                         ReservedStock& ingredientsToBeConsumed, const CraftQuery& query,
                                         int depth) const {
    const int64_t owned = std::max<int64_t>(GetOwnedCount(itemId), 0);
    const int64_t available = owned - ingredientsToBeConsumed[itemId];
    if (needed <= available) {
        ingredientsToBeConsumed[itemId] += needed;
        return true;
    }
    const Gamedata::InventoryItem* item =
        query.CheckIngredientRecipes ? _gamedataDC->GetInventoryItem(itemId) : nullptr;
    if (item == nullptr) {
        return false;
    }
    if (query.Trace != nullptr && item->Type() == Gamedata::InventoryItemType::Currency) {
        return true;
    }
    if (!CanCraftRecipe(item->Recipe(), ingredientsToBeConsumed, needed - available, query, depth + 1)) {
        return false;
    }
    // Only the shortfall is crafted: the whole stock goes into it as well.
    ingredientsToBeConsumed[itemId] = owned;
    return true;
}

// Items

bool InventoryUtility::CanCraftItem(uint64_t itemId, int64_t amountToCraft) const {
    return CanCraftItem(_gamedataDC->GetInventoryItem(itemId), amountToCraft);
}

bool InventoryUtility::CanCraftItem(const Gamedata::InventoryItem* item, int64_t amountToCraft,
                                    bool checkIngredientRecipes) const {
    ReservedStock ingredientsToBeConsumed;
    return CanCraftRecipe(OrEmpty(item).Recipe(), ingredientsToBeConsumed, amountToCraft,
                          {.CheckIngredientRecipes = checkIngredientRecipes});
}

void InventoryUtility::GetFirstMissingRecipeIngredientTrace(
    const Gamedata::InventoryItem* item, std::vector<uint64_t>& missingRecipeIngredientTrace) const {
    ReservedStock ingredientsToBeConsumed;
    CanCraftRecipe(OrEmpty(item).Recipe(), ingredientsToBeConsumed, 1,
                   {.Trace = &missingRecipeIngredientTrace});
}

uint32_t InventoryUtility::GetItemCountInRecipe(uint64_t mainItemId, uint64_t queryRecipeItem) const {
    return CountInRecipe(mainItemId, queryRecipeItem, 0);
}

uint32_t InventoryUtility::CountInRecipe(uint64_t mainItemId, uint64_t queryRecipeItem, int depth) const {
    if (depth >= GamedataExtensions::MAX_RECIPE_LEVELS) {
        return 0;
    }
    // A tree that lists more than 32 bits hold stands at the top rather than wrap to a small count, or to
    // none.
    uint32_t count = 0;
    for (const auto* ingredient : IngredientsOf(mainItemId)) {
        count = Engine::Saturating::Add<uint32_t>(
            count, ingredient->ItemId() == queryRecipeItem
                       ? ingredient->Count()
                       : CountInRecipe(ingredient->ItemId(), queryRecipeItem, depth + 1));
    }
    return count;
}

Gamedata::TableList<Gamedata::InventoryItemRecipeIngredient> InventoryUtility::IngredientsOf(
    uint64_t itemId) const {
    return List(OrEmpty(OrEmpty(_gamedataDC->GetInventoryItem(itemId)).Recipe()).Ingredients());
}

// Spells. Entry n of a spell's levels takes it from level n to the next, so entry 0 unlocks it.

int InventoryUtility::OwnedSpellLevel(uint64_t spellId) const {
    const auto spell = _playerDC->GetSpell(spellId);
    // A level past an int's range is past every entry, never the early one that its low bits would name.
    return spell ? Engine::Saturating::Cast<int>(spell->level()) : 0;
}

bool InventoryUtility::CanUnlockSpell(uint64_t spellId) const {
    return !_playerDC->GetSpell(spellId) && CanUpgradeSpell(spellId);
}

bool InventoryUtility::CanUpgradeSpell(uint64_t spellId) const {
    const auto spell = _playerDC->GetSpell(spellId);
    return spell ? CanUpgradeSpell(spell) : CanUpgradeSpell(_gamedataDC->GetSpellDefinition(spellId));
}

bool InventoryUtility::CanUpgradeSpell(const Message<Serverproto::Spell>& spell) const {
    return spell && CanUpgradeSpell(_gamedataDC->GetSpellDefinition(spell->definition_id(), false),
                                    Engine::Saturating::Cast<int>(spell->level()));
}

bool InventoryUtility::CanUpgradeSpell(const Gamedata::Spell* spellDef, int levelIndexToCraft) const {
    const Gamedata::SpellLevel* level = List(OrEmpty(spellDef).Levels()).AtOrDefault(levelIndexToCraft);
    ReservedStock ingredientsToBeConsumed;
    return CanCraftRecipe(OrEmpty(level).Recipe(), ingredientsToBeConsumed, 1, {});
}

bool InventoryUtility::AnySpellCanBeUnlocked() const {
    return Lists::Any(_gamedataDC->GetObtainableSpellDefinitions(),
                      [this](const auto* spellDef) { return CanUnlockSpell(spellDef->Id()); });
}

int InventoryUtility::GetCountOfUpgradeableSpells() const {
    return Lists::Count(_gamedataDC->GetObtainableSpellDefinitions(),
                        [this](const auto* spellDef) { return CanUpgradeSpell(spellDef->Id()); });
}

uint32_t InventoryUtility::GetSpellPromotionMaterialRequiredCount(uint64_t spellId) const {
    return GetSpellPromotionMaterialRequiredCount(_gamedataDC->GetSpellDefinition(spellId));
}

uint32_t InventoryUtility::GetSpellPromotionMaterialRequiredCount(const Gamedata::Spell* spellDef) const {
    const int level =
        std::min(OwnedSpellLevel(OrEmpty(spellDef).Id()), List(OrEmpty(spellDef).Levels()).size());
    return GetSpellPromotionMaterialRequiredCount(spellDef, level, level + 1);
}

uint32_t InventoryUtility::GetSpellPromotionMaterialRequiredCount(const Gamedata::Spell* spellDef,
                                                                  int currentLevel, int targetLevel) const {
    const auto levels = List(OrEmpty(spellDef).Levels());
    uint32_t count = 0;
    for (int level = std::max(currentLevel, 0); level < std::min(targetLevel, levels.size()); ++level) {
        for (const auto* ingredient : List(OrEmpty(levels[level]->Recipe()).Ingredients())) {
            if (IsOfType(_gamedataDC->GetInventoryItem(ingredient->ItemId()),
                         {Gamedata::InventoryItemType::SpellMaterial})) {
                count = Engine::Saturating::Add<uint32_t>(count, ingredient->Count());
            }
        }
    }
    return count;
}

uint32_t InventoryUtility::GetSpellPromotionMaterialRequiredForMaxCount(uint64_t spellId) const {
    const Gamedata::Spell* spellDef = _gamedataDC->GetSpellDefinition(spellId);
    return GetSpellPromotionMaterialRequiredCount(spellDef, OwnedSpellLevel(spellId),
                                                  List(OrEmpty(spellDef).Levels()).size());
}

}  // namespace Taviolo
