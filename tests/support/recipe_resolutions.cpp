#include "support/recipe_resolutions.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "gamedata/gamedata_extensions.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"

namespace Taviolo {
namespace {

using Sandbox::World;

/// Past the depth at which both sides give up, so that a tree too deep for them is opened to its end too.
constexpr int MAX_OPENED_LEVELS = GamedataExtensions::MAX_RECIPE_LEVELS + 3;
/// A tree that branches past this many items per stock is left out rather than opened.
constexpr int MAX_ITEMS_OPENED = 20'000;

/// Item counts in the order in which the tree first met each item.
using Stock = std::vector<std::pair<uint64_t, int64_t>>;

/// False when the count passes 64 bits.
bool Add(Stock& stock, uint64_t itemId, int64_t count) {
    const auto found =
        std::ranges::find_if(stock, [itemId](const auto& entry) { return entry.first == itemId; });
    if (found == stock.end()) {
        stock.emplace_back(itemId, count);
        return true;
    }
    return !__builtin_add_overflow(found->second, count, &found->second);
}

/// Empty for an item that the game data lacks.
Gamedata::TableList<Gamedata::InventoryItemRecipeIngredient> IngredientsOf(World& world, uint64_t itemId) {
    const Gamedata::InventoryItem* item =
        List(world.Data().InventoryItem()).Find(&Gamedata::InventoryItem::Id, itemId);
    return List(OrEmpty(OrEmpty(item).Recipe()).Ingredients());
}

/// What `count` of the item takes with its tree opened `levels` recipes deep: the items at that depth, and
/// above it those that have no recipe. False when the counts pass 64 bits or the tree branches too far.
bool Open(World& world, uint64_t itemId, int64_t count, int levels, Stock& stock, int& opened) {
    if (++opened > MAX_ITEMS_OPENED) {
        return false;
    }
    const auto ingredients = IngredientsOf(world, itemId);
    if (levels == 0 || ingredients.empty()) {
        return Add(stock, itemId, count);
    }
    for (const Gamedata::InventoryItemRecipeIngredient* ingredient : ingredients) {
        int64_t needed = 0;
        if (__builtin_mul_overflow(count, OrEmpty(ingredient).Count(), &needed) ||
            !Open(world, OrEmpty(ingredient).ItemId(), needed, levels - 1, stock, opened)) {
            return false;
        }
    }
    return true;
}

/// The stocks to try for one item: nothing, then the tree opened one level deeper each time until it opens no
/// further, then each of those less one of one of its items.
std::vector<Stock> StocksFor(World& world, uint64_t itemId) {
    std::vector<Stock> stocks{Stock{}};
    for (int levels = 1; levels <= MAX_OPENED_LEVELS; ++levels) {
        Stock opened;
        int visits = 0;
        if (!Open(world, itemId, 1, levels, opened, visits) || opened == stocks.back()) {
            break;
        }
        stocks.push_back(opened);
    }
    const size_t whole = stocks.size();
    for (size_t index = 1; index < whole; ++index) {
        for (size_t item = 0; item < stocks[index].size(); ++item) {
            if (stocks[index][item].second == 0) {
                continue;
            }
            Stock less = stocks[index];
            less[item].second -= 1;
            stocks.push_back(std::move(less));
        }
    }
    return stocks;
}

std::string Described(const Stock& stock) {
    std::string text;
    for (const auto& [id, count] : stock) {
        text += fmt::format("{}{} x {}", text.empty() ? "" : ", ", id, count);
    }
    return "{" + text + "}";
}

/// Every item that the stocks name, the item first.
Stock ItemsOfTree(uint64_t itemId, const std::vector<Stock>& stocks) {
    Stock items{{itemId, 0}};
    for (const Stock& stock : stocks) {
        for (const auto& [id, count] : stock) {
            Add(items, id, 0);
        }
    }
    return items;
}

struct Outcome {
    serverproto::Player Player;
    /// The refusal's reason, when it was refused.
    std::optional<std::string> Refusal;
};

/// Thrown to have the sandbox forget a trial.
struct Undo {};

Outcome CraftOn(Sandbox::Server& server, uint64_t itemId, const Stock& items, const Stock& stock) {
    Outcome outcome;
    try {
        server.Edit([&](World& world) {
            for (const auto& [id, unused] : items) {
                const auto held =
                    std::ranges::find_if(stock, [id](const auto& entry) { return entry.first == id; });
                Sandbox::SetCount(world, id, held != stock.end() ? held->second : 0);
            }
            outcome.Player = world.Player();
            serverproto::CraftInventoryItemRequest request;
            request.set_item_id(itemId);
            serverproto::CraftInventoryItemResponse response;
            try {
                Sandbox::Answer(world, "craft_item", request, response);
            } catch (const Sandbox::Refusal& refusal) {
                outcome.Refusal = refusal.what();
            }
            throw Undo{};
        });
    } catch (const Undo&) {
    }
    return outcome;
}

}  // namespace

std::vector<std::string> DisagreeingCrafts(Sandbox::Server& server, const ClientCraftRule& clientCrafts) {
    std::vector<std::pair<uint64_t, std::vector<Stock>>> trials;
    server.Edit([&](World& world) {
        for (const Gamedata::InventoryItem* item : List(world.Data().InventoryItem())) {
            if (!List(OrEmpty(item->Recipe()).Ingredients()).empty()) {
                trials.emplace_back(item->Id(), StocksFor(world, item->Id()));
            }
        }
    });
    std::vector<std::string> findings;
    for (const auto& [itemId, stocks] : trials) {
        const Stock items = ItemsOfTree(itemId, stocks);
        for (const Stock& stock : stocks) {
            const Outcome outcome = CraftOn(server, itemId, items, stock);
            const bool clientSays = clientCrafts(outcome.Player, itemId);
            if (clientSays == !outcome.Refusal.has_value()) {
                continue;
            }
            findings.push_back(
                clientSays ? fmt::format("item {} from {}: the client crafts it, the server refuses ({})",
                                         itemId, Described(stock), *outcome.Refusal)
                           : fmt::format("item {} from {}: the server crafts it, the client refuses", itemId,
                                         Described(stock)));
        }
    }
    return findings;
}

}  // namespace Taviolo
