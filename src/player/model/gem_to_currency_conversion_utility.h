#pragma once

#include <cstdint>

#include "gamedata/tables.h"

namespace Taviolo {

class GamedataDomainController;

/// The rules for buying missing currency with gems.
namespace GemToCurrencyConversionUtility {

/// Either table may be null.
bool GetCanConvert(const Gamedata::Constants* constants, const Gamedata::InventoryItem* costItemDef);

/// The gems for what the owned count lacks of the cost: at least 1, or 0 when there is no price for it.
uint32_t CalculateGemPurchaseCost(const GamedataDomainController& gamedataDc, uint64_t currencyItemId,
                                  uint32_t currencyCostCount, int64_t currencyOwnedCount);

}  // namespace GemToCurrencyConversionUtility

}  // namespace Taviolo
