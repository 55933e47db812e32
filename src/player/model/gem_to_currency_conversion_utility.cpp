/*
 * Prices a shortfall of currency in gems. A conversion listed in the constants takes precedence
 * and picks its rate by the size of the shortfall; an item that is not listed falls back on the
 * flat cost in its own definition. Both routes end in the same rounding, and nothing is kept
 * between calls.
 */
#include "player/model/gem_to_currency_conversion_utility.h"

#include <algorithm>
#include <limits>

#include "engine/core/saturating.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo::GemToCurrencyConversionUtility {

namespace {

const Gamedata::CurrencyConversion* FindConversion(const Gamedata::Constants* constants, uint64_t itemId) {
    const auto& conversions = OrEmpty(OrEmpty(constants).GemToCurrencyConversions());
    return List(conversions.CurrencyItems()).Find(&Gamedata::CurrencyConversion::Item, itemId);
}

/// Fractions of a gem are dropped, but nothing is free.
uint32_t Price(uint32_t missing, float gemsForEach) {
    const double gems = static_cast<float>(missing) * gemsForEach;
    // At 0.25 gems each, 10 missing come to 2.5 and cost 2, while 2 missing come to 0.5 and cost
    // 1. The upper bound keeps the cast within 32 bits.
    return gems >= 1 ? static_cast<uint32_t>(std::min<double>(gems, std::numeric_limits<uint32_t>::max()))
                     : 1;
}

}  // namespace

bool GetCanConvert(const Gamedata::Constants* constants, const Gamedata::InventoryItem* costItemDef) {
    // True means that a price source exists, not that each amount has a price: a listed conversion
    // may have no band for it.
    return costItemDef != nullptr &&
           (costItemDef->GemConvertCost() > 0 || FindConversion(constants, costItemDef->Id()) != nullptr);
}

uint32_t CalculateGemPurchaseCost(const GamedataDomainController& gamedataDc, uint64_t currencyItemId,
                                  uint32_t currencyCostCount, int64_t currencyOwnedCount) {
    // A balance past the cost, or too large for 32 bits, leaves nothing missing rather than wrapping round.
    const auto missing =
        Saturating::Sub<uint32_t>(currencyCostCount, std::max<int64_t>(currencyOwnedCount, 0));
    if (const auto* conversion = FindConversion(gamedataDc.GetConstants(), currencyItemId)) {
        // Both ends of a band are inclusive and a maximum of 0 leaves it open, so a band from 101
        // to 0 takes 250.
        const auto* band = List(conversion->Rates()).FindIf([missing](const Gamedata::GemToCurrency* rate) {
            return rate->CurrencyRangeMin() <= missing &&
                   (rate->CurrencyRangeMax() == 0 || missing <= rate->CurrencyRangeMax());
        });
        // A listed item does not fall back on its flat cost, even when no band fits.
        return band != nullptr ? Price(missing, band->GemToCurrencyScale()) : 0;
    }
    const float gemsForEach = OrEmpty(gamedataDc.GetInventoryItem(currencyItemId)).GemConvertCost();
    return gemsForEach > 0 ? Price(missing, gemsForEach) : 0;
}

}  // namespace Taviolo::GemToCurrencyConversionUtility
