#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/event_ways.h"

namespace Taviolo {

namespace Sandbox {
class World;
}

/// The offers that win or claim at once, judged against what the server grants for them. Each is played from
/// a state of the player on the server in which it grants just one battle's worth, with one of its conditions
/// (a cost, stars, battles left, the VIP's month) set just at or just short of what it asks, and then looked
/// at and tapped as a player would:
/// - it is offered exactly when the server grants for it: an offer is tapped and answered with its grant,
///   and what is not offered sends nothing, while the same request put to the server is refused;
/// - its rewards popup shows what was granted, and never opens empty.
/// A finding names the offer, the condition and what went wrong.
///
///     for (const auto& condition : GrantedOffers::WinAllConditions()) {
///         for (const bool met : {false, true}) {
///             EXPECT_THAT(PlayTheWinAll(condition, met), IsEmpty());
///         }
///     }
class GrantedOffers : public EventWays {
public:
    struct Condition {
        std::string Name;
        /// Sets the condition, met or just short, on a player from whom the offer grants one battle.
        std::function<void(Sandbox::World& world, bool met)> Set;
    };

    /// The conditions of the VIP's win of every daily event: the costly tier's entry energy, its stars, the
    /// hunt's battles left and the VIP's month.
    static std::vector<Condition> WinAllConditions();
    /// The player from whom the win of them all grants just one battle: a VIP, with only the hunt's costly
    /// tier won with every star, one battle of the hunt left and the energy of one entry.
    static void LeaveOneBattleToWinAll(Sandbox::World& world);
    /// The conditions of the VIP's buy-all of the shipment that offers it: an offer left to buy, the funds
    /// for it and the VIP's month.
    static std::vector<Condition> BuyAllConditions();
    /// The player from whom the buy-all takes one offer: a VIP who has bought every offer of that shipment
    /// but its last, and holds just what the last costs.
    static void LeaveOneOfferToBuyAll(Sandbox::World& world);
    /// Those of `conditions` that a run plays: the one named `played` in CI, every one under `scripts/soak`
    /// with GRANTED_OFFERS=all.
    static std::vector<Condition> Sampled(std::vector<Condition> conditions, std::string_view played);

protected:
    /// At a level where every offer here is open.
    GrantedOffers();

    /// From the start, the daily events' win-all looked at and tapped, with the condition met or not; leaves
    /// the game launched.
    std::vector<std::string> PlayTheWinAll(const Condition& condition, bool met);
    /// From the start, the shipment's buy-all looked at, tapped and confirmed, with the condition met or not;
    /// leaves the game launched. A purchase is not undone: play a condition met before it is just short.
    std::vector<std::string> PlayTheBuyAll(const Condition& condition, bool met);
};

}  // namespace Taviolo
