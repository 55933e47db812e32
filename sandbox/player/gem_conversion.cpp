// Gems for what the player lacks of another currency.

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"

namespace Taviolo::Sandbox {
namespace {

/// 0 when that amount is not for sale.
float GemsPerUnit(World& world, uint64_t itemId, int64_t missing) {
    for (const auto* currency : List(OrEmpty(world.Constants().GemToCurrencyConversions()).CurrencyItems())) {
        if (currency->Item() != itemId) {
            continue;
        }
        for (const auto* rate : List(currency->Rates())) {
            // Both ends of a range belong to it, and a maximum of 0 means no upper end: a range
            // from 100 to 0 takes in 5000.
            if (rate->CurrencyRangeMin() <= missing &&
                (rate->CurrencyRangeMax() == 0 || missing <= rate->CurrencyRangeMax())) {
                return rate->GemToCurrencyScale();
            }
        }
        // A currency that has rates of its own, none of which fits, is not for sale at that
        // amount; the item's general cost below is only for currencies not listed.
        return 0;
    }
    return world.ItemDef(itemId).GemConvertCost();
}

void Convert(World& world, const ConvertGemsToCurrencyRequest& request,
             ConvertGemsToCurrencyResponse& response) {
    const uint64_t itemId = request.currency_item_id();
    // At a cost of 500 with 420 held, 80 are missing. With enough held this is 0 or less, which is
    // called out below before any gems are taken.
    const int64_t missing = request.currency_cost() - CountOf(world, itemId);
    const float scale = GemsPerUnit(world, itemId, missing);
    CallOutUnless(missing > 0 && scale > 0, BadRequest, "nothing to convert");
    Take(world, response.mutable_delta(), world.GemsId(), GemsFor(missing, scale));
    Grant(world, response.mutable_delta(), itemId, missing);
}
SANDBOX_CHANGE("convert_gems_to_currency", Convert);

}  // namespace
}  // namespace Taviolo::Sandbox
