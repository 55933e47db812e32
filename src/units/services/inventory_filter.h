#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/core/lists.h"
#include "engine/core/ordered_set.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/tables.h"

/// What the collection's unit and spell lists narrow alike: the definitions a list may hold, the categories
/// it offers, the one filter applied at a time and the names the filter popup shows.
///
/// Filter -1 is every definition, 0 to `customCount` - 1 the custom filters and from `customCount` on the
/// categories, in their sorted order.
namespace Taviolo::InventoryFilter {

/// Removes, walking from the last entry to the first, the hidden definitions the player does not own; hidden
/// ones the player owns stay.
template <class Def, class IsOwned>
void RemoveHiddenUnowned(std::vector<Def>& defs, IsOwned isOwned) {
    for (size_t index = defs.size(); index-- > 0;) {
        if (OrEmpty(defs[index]).IsHidden() && !isOwned(OrEmpty(defs[index]).Id())) {
            defs.erase(defs.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

/// The distinct categories of every definition, those `resolve` finds, by sort order and then by their
/// localised names.
template <class Category, class Def, class Resolve>
std::vector<const Category*> SortedCategories(const std::vector<Def>& defs, Resolve resolve,
                                              LocalizationManager& lm) {
    OrderedSet<uint64_t> categoryIds;
    for (Def def : defs) {
        for (const uint64_t categoryId : List(OrEmpty(def).Categories())) {
            categoryIds.insert(categoryId);
        }
    }
    std::vector<const Category*> categories;
    for (const uint64_t categoryId : categoryIds) {
        if (const Category* category = resolve(categoryId)) {
            categories.push_back(category);
        }
    }
    Lists::Sort(categories, [&lm](const Category* left, const Category* right) {
        if (const int order = Lists::Compare(left->SortOrder(), right->SortOrder()); order != 0) {
            return order;
        }
        return Culture::Current()->Compare(lm.Localize(Str(left->NameKey())),
                                           lm.Localize(Str(right->NameKey())));
    });
    return categories;
}

/// Refills `result` with `all` in its order, then removes what filter `filterIndex` rejects.
template <class Def, class CustomFilter, class Category>
void Apply(int filterIndex, const std::vector<Def>& all, const std::vector<CustomFilter>& customFilters,
           int customCount, const std::vector<const Category*>& categories, std::vector<Def>& result) {
    result = all;
    std::function<bool(Def)> keeps;
    if (IsValidIndex(customFilters, filterIndex)) {
        keeps = customFilters[static_cast<size_t>(filterIndex)].FilterPassCondition;
    } else if (const int category = filterIndex - customCount;
               filterIndex >= 0 && IsValidIndex(categories, category)) {
        const Category* kept = categories[static_cast<size_t>(category)];
        keeps = [kept](Def def) { return GamedataExtensions::ExistsInCategory(def, kept); };
    }
    if (!keeps) {
        return;
    }
    for (size_t index = result.size(); index-- > 0;) {
        if (!keeps(result[index])) {
            result.erase(result.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

/// The popup's filter rows: the custom filters' localised names, then the categories'.
template <class CustomFilter, class Category>
std::vector<std::string> FilterNames(const std::vector<CustomFilter>& customFilters,
                                     const std::vector<const Category*>& categories,
                                     LocalizationManager& lm) {
    std::vector<std::string> names;
    for (const CustomFilter& filter : customFilters) {
        names.push_back(lm.Localize(filter.NameKey));
    }
    for (const Category* category : categories) {
        names.push_back(lm.Localize(Str(category->NameKey())));
    }
    return names;
}

/// The key of filter `filterIndex`: a custom filter's or a category's, empty for every definition and past
/// the last category.
template <class CustomFilter, class Category>
std::string NameKey(int filterIndex, const std::vector<CustomFilter>& customFilters, int customCount,
                    const std::vector<const Category*>& categories) {
    if (IsValidIndex(customFilters, filterIndex)) {
        return customFilters[static_cast<size_t>(filterIndex)].NameKey;
    }
    const int category = filterIndex - customCount;
    if (filterIndex >= 0 && IsValidIndex(categories, category)) {
        return std::string(Str(categories[static_cast<size_t>(category)]->NameKey()));
    }
    return {};
}

}  // namespace Taviolo::InventoryFilter
