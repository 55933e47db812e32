/*
 * Puts a player on the sandbox server at the edge of an offer, taps that offer in the launched
 * game and compares what the client did with what the server does. A play keeps a fixed order:
 * quit a running game, edit the world to the one-grant state, apply one condition on top, start
 * anew, tap. The server's list of calls tells whether the tap sent the request; where the screen
 * holds back, the same request is put straight to the server. Mismatches are gathered as strings,
 * so an empty list means that both sides agree.
 */
#include "support/granted_offers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "engine/ui/button.h"
#include "events/screen/daily_event_game_state.h"
#include "events/screen/event_view.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"
#include "proto/serverproto.h"
#include "pve/instant_battle/instant_battle_rewards_view.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"
#include "sandbox/server.h"
#include "sandbox/store/shipments.h"
#include "store/shipments/shipment_view.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

// Used both to find the tap's call in the server's list and to put the request to the server
// directly, so the two checks speak of the same request.
constexpr const char* WIN_ALL = "instant_battle_all_daily_events";
constexpr const char* WIN_ALL_BUTTON = "DailyEventView.InstantWinAllButton";
constexpr uint64_t ALL_STARS = 3;
/// Where the daily events and their instant wins are open.
constexpr int OFFERS_LEVEL = 9;

serverproto::EventIdentifier HuntTier(uint64_t tierIndex) {
    serverproto::EventIdentifier tier;
    tier.set_event_content_id(Sandbox::DAILY_HUNT_ID);
    tier.set_tier_index(tierIndex);
    return tier;
}

constexpr const char* BUY_ALL = "buy_all_shipment_items";

/// The shipment that a VIP may buy whole, and its place among the shipments' tabs.
std::pair<serverproto::Shipment, int> BuyAllShipment(Sandbox::World& world) {
    const serverproto::ShipmentsResponse shipments = Sandbox::ShipmentsOf(world);
    for (int tab = 0; tab < shipments.shipments_size(); ++tab) {
        if (shipments.shipments(tab).allow_vip_buy_all()) {
            return {shipments.shipments(tab), tab};
        }
    }
    throw std::logic_error("no shipment is bought whole");
}

// Gives a reference into the world, so a setter called on it changes the player's state. The hunt
// must exist in the world, as the lookup's result is dereferenced at once.
serverproto::EventStatus& HuntStatus(Sandbox::World& world) {
    return Sandbox::StatusOf(world, *Sandbox::FindEvent(world, Sandbox::DAILY_HUNT_ID));
}

}  // namespace

GrantedOffers::GrantedOffers() {
    SetLevel(OFFERS_LEVEL);
}

void GrantedOffers::LeaveOneBattleToWinAll(Sandbox::World& world) {
    MakeVip(world);
    // One star short, 2 of 3, so that this tier cannot be won at once and only tier 1 below
    // counts.
    Sandbox::ProgressAt(world, HuntTier(0)).set_star_count(ALL_STARS - 1);
    Sandbox::ProgressAt(world, HuntTier(1)).set_star_count(ALL_STARS);
    HuntStatus(world).set_battles_remaining(1);
    // With no duel battles left, the win of them all has only the hunt to grant, and its one
    // battle accounts for the whole change in energy.
    Sandbox::StatusOf(world, *Sandbox::FindEvent(world, Sandbox::DAILY_DUEL_ID)).set_battles_remaining(0);
    Sandbox::SetCount(world, Sample::PVE_ENERGY, Sandbox::HUNT_ENTRY_ENERGY);
}

// Each setter changes one value of the state that LeaveOneBattleToWinAll leaves, so it must run
// after it. The met side writes that value too, rather than trusting what was there.
std::vector<GrantedOffers::Condition> GrantedOffers::WinAllConditions() {
    return {
        {"energy",
         [](Sandbox::World& world, bool met) {
             // Met holds exactly one entry's energy, short holds one less: were an entry to cost
             // 10, the counts would be 10 and 9.
             Sandbox::SetCount(world, Sample::PVE_ENERGY, Sandbox::HUNT_ENTRY_ENERGY - (met ? 0 : 1));
         }},
        {"stars",
         [](Sandbox::World& world, bool met) {
             Sandbox::ProgressAt(world, HuntTier(1)).set_star_count(met ? ALL_STARS : ALL_STARS - 1);
         }},
        {"battles",
         [](Sandbox::World& world, bool met) { HuntStatus(world).set_battles_remaining(met ? 1 : 0); }},
        {"vip",
         [](Sandbox::World& world, bool met) {
             // Just short is a month that ended one tick ago; the direct request in PlayTheWinAll
             // likewise takes a timestamp at or before now as expired.
             world.Player().set_vip_expire_timestamp(met ? world.Now() + 86400 : world.Now() - 1);
         }},
    };
}

std::vector<std::string> GrantedOffers::PlayTheWinAll(const Condition& condition, bool met) {
    std::vector<std::string> findings;
    const std::string where = "win all, " + condition.Name + (met ? " met: " : " just short: ");
    // The world is edited with no game running, so that the client reads the new state from its
    // start and holds nothing from an earlier play.
    if (IsLaunched()) {
        Quit();
    }
    Server().Edit([&](Sandbox::World& world) {
        LeaveOneBattleToWinAll(world);
        // Comes after the base state, which would otherwise overwrite the condition.
        condition.Set(world, met);
    });
    StartAtHome();
    Tap("HomeView.DailyEventsButton");
    WaitForState<DailyEventGameState>();
    const bool isVip = Get<PlayerDomainController>()->IsVip();
    // The button is looked at only for a VIP; for others the offer counts as absent whatever the
    // button's state.
    const bool offered = isVip && View<DailyEventView>()->Fields().InstantWinAllButton->Interactable();
    // Read before the tap, as the energy check at the end measures the cost against it.
    const int64_t energy = Get<PlayerDomainController>()->GetItemCount(Sample::PVE_ENERGY);
    // The watch starts before the tap, so that an alert raised by it is caught. Clearing the calls
    // next leaves only what is sent from the tap on.
    const auto alerts = Watch<DAlertTextAction>();
    Server().ClearCalls();
    Tap(WIN_ALL_BUTTON);
    Settle();
    const auto calls = Server().Calls();
    const bool sent = std::ranges::find(calls, std::string(WIN_ALL)) != calls.end();
    if (!offered) {
        if (sent) {
            findings.push_back(where + "not offered, and sent all the same");
        }
        // A VIP must get exactly one alert with the expended text; two alerts, or another text,
        // are a finding. Without VIP no alert is asked for.
        if (isVip && (alerts->All<DAlertTextAction>().size() != 1 ||
                      alerts->All<DAlertTextAction>()[0].Text != Localize("EVENT_AUTO_WIN_ALL_EXPENDED"))) {
            findings.push_back(where + "not offered, and the tap did not say that all is won");
        }
        if (View("InstantBattleRewardsView")) {
            findings.push_back(where + "not offered, and a rewards popup opened");
        }
        // What the screen does not offer, the server must not grant either.
        bool granted = false;
        Server().Edit([&](Sandbox::World& world) {
            // An expired VIP is not put to the server here, so granted stays false for that
            // player.
            if (world.Player().vip_expire_timestamp() <= world.Now()) {
                return;
            }
            try {
                serverproto::InstantBattleAllDailyEventsResponse response;
                Sandbox::Answer(world, WIN_ALL, serverproto::InstantBattleAllDailyEventsRequest(), response);
                // Reached only when the server did not throw a Refusal. Other exceptions are not
                // caught here, so they are not mistaken for a refusal.
                granted = true;
            } catch (const Sandbox::Refusal&) {
            }
        });
        if (granted && isVip) {
            findings.push_back(where + "not offered, though the server grants it");
        }
        // Screen and server could agree by both refusing, which would pass the checks above; with
        // the condition met, that means the prepared state does not open the offer.
        if (met && !granted) {
            findings.push_back(where + "the condition met, and nothing is offered or granted");
        }
        return findings;
    }
    // Noted without returning, so the checks of the grant below still run and add their own
    // findings.
    if (!met) {
        findings.push_back(where + "offered");
    }
    if (!sent) {
        findings.push_back(where + "offered, and the tap sent nothing");
        return findings;
    }
    // Also ends on a client fault, so that a popup that fails to open becomes a finding below
    // instead of a wait that runs out.
    WaitUntil(
        [this] { return View("InstantBattleRewardsView") != nullptr || !Server().ClientFaults().empty(); },
        "the win's rewards");
    const Ref<InstantBattleRewardsView> popup =
        Cast<InstantBattleRewardsView>(View("InstantBattleRewardsView"));
    if (!popup) {
        findings.push_back(where + "offered, and no rewards popup opened");
    } else if (popup->Fields().RewardsScrollRect->DataCount() == 0) {
        findings.push_back(where + "the rewards popup opened empty");
    }
    const auto status = Get<PlayerDomainController>()->GetEventStatus(Sandbox::DAILY_HUNT_ID);
    if (!status || status->battles_remaining() != 0) {
        findings.push_back(where + "the hunt's battle is not told used");
    }
    // The client's count must equal the server's, and both must be one entry below the count
    // before the tap. With the condition met the player began with exactly one entry, so both end
    // at 0.
    int64_t held = 0;
    Server().Edit([&](Sandbox::World& world) { held = Sandbox::CountOf(world, Sample::PVE_ENERGY); });
    const int64_t shown = Get<PlayerDomainController>()->GetItemCount(Sample::PVE_ENERGY);
    if (shown != held || held != energy - Sandbox::HUNT_ENTRY_ENERGY) {
        findings.push_back(where + "energy shown " + std::to_string(shown) + ", held " +
                           std::to_string(held) + ", before " + std::to_string(energy));
    }
    return findings;
}

void GrantedOffers::LeaveOneOfferToBuyAll(Sandbox::World& world) {
    MakeVip(world);
    const serverproto::Shipment shipment = BuyAllShipment(world).first;
    // Stops before the last item: of 4 offers, indexes 0 to 2 are bought and 3 is left. The
    // shipment is a copy taken before the purchases, and its flags skip what an earlier play
    // bought.
    for (int index = 0; index + 1 < shipment.items_size(); ++index) {
        const serverproto::ShipmentItem& item = shipment.items(index);
        if (item.purchased()) {
            continue;
        }
        // Adds the price to what is held, so the purchase can be paid whatever the balance was. It
        // goes through the server's own handler, and a refusal is not caught, so a setup that
        // fails stops the play.
        Sandbox::SetCount(
            world, item.cost().item_id(),
            Sandbox::CountOf(world, item.cost().item_id()) + static_cast<int64_t>(item.cost().count()));
        serverproto::BuyShipmentItemRequest request;
        request.set_shipment_item_id(item.id());
        serverproto::BuyShipmentItemResponse response;
        Sandbox::Answer(world, "buy_shipment_item", request, response);
    }
    const serverproto::ShipmentItem& last = shipment.items(shipment.items_size() - 1);
    // Set after the loop, which may have changed the same currency; the count is replaced, not
    // added to, and ends at exactly the last price.
    Sandbox::SetCount(world, last.cost().item_id(), static_cast<int64_t>(last.cost().count()));
}

std::vector<GrantedOffers::Condition> GrantedOffers::Sampled(std::vector<Condition> conditions,
                                                             std::string_view played) {
    const char* all = std::getenv("GRANTED_OFFERS");
    // Anything but exactly "all", an unset variable included, keeps only the condition named
    // `played`. A name that matches none leaves an empty list, and a loop over it plays nothing.
    if (all == nullptr || std::string_view(all) != "all") {
        std::erase_if(conditions, [played](const Condition& condition) { return condition.Name != played; });
    }
    return conditions;
}

std::vector<GrantedOffers::Condition> GrantedOffers::BuyAllConditions() {
    return {
        {"left",
         [](Sandbox::World& world, bool met) {
             // The base state already leaves the last offer unbought, so there is nothing to set.
             if (met) {
                 return;
             }
             const serverproto::Shipment shipment = BuyAllShipment(world).first;
             const serverproto::ShipmentItem& last = shipment.items(shipment.items_size() - 1);
             // A last offer bought in an earlier play stays bought, and is not bought again.
             if (!last.purchased()) {
                 serverproto::BuyShipmentItemRequest request;
                 request.set_shipment_item_id(last.id());
                 serverproto::BuyShipmentItemResponse response;
                 Sandbox::Answer(world, "buy_shipment_item", request, response);
             }
             // What is left to pay for nothing stays held, as if it were just enough.
             Sandbox::SetCount(world, last.cost().item_id(), static_cast<int64_t>(last.cost().count()));
         }},
        {"funds",
         [](Sandbox::World& world, bool met) {
             const serverproto::Shipment shipment = BuyAllShipment(world).first;
             const serverproto::ShipmentItem& last = shipment.items(shipment.items_size() - 1);
             // At a price of 50, met holds 50 and short holds 49.
             Sandbox::SetCount(world, last.cost().item_id(),
                               static_cast<int64_t>(last.cost().count()) - (met ? 0 : 1));
         }},
        {"vip",
         [](Sandbox::World& world, bool met) {
             world.Player().set_vip_expire_timestamp(met ? world.Now() + 86400 : world.Now() - 1);
         }},
    };
}

std::vector<std::string> GrantedOffers::PlayTheBuyAll(const Condition& condition, bool met) {
    std::vector<std::string> findings;
    const std::string where = "buy all, " + condition.Name + (met ? " met: " : " just short: ");
    if (IsLaunched()) {
        Quit();
    }
    int tab = 0;
    serverproto::ShipmentItem last;
    Server().Edit([&](Sandbox::World& world) {
        LeaveOneOfferToBuyAll(world);
        condition.Set(world, met);
        // Looked up after the condition is set, so that the tab and the last offer are those of
        // the world the game starts with. Both are copied out, as they are needed after the edit.
        const auto [shipment, place] = BuyAllShipment(world);
        tab = place;
        last = shipment.items(shipment.items_size() - 1);
    });
    StartAtHome();
    OpenTheShipments();
    Tap("ShipmentView.TabGroup/Tab[" + std::to_string(tab) + "]");
    Settle();
    const int64_t funds = Get<PlayerDomainController>()->GetItemCount(last.cost().item_id());
    Server().ClearCalls();
    Tap("ShipmentView.BuyAllButton");
    Settle();
    // The confirmation is tapped only if it shows; when the first tap opens none, the list of
    // calls alone decides whether anything was bought.
    if (IsShowing("ShipmentView.BuyAllConfirmRoot")) {
        Tap("ShipmentView.BuyAllConfirmButton");
        Settle();
    }
    const auto calls = Server().Calls();
    const bool sent = std::ranges::find(calls, std::string(BUY_ALL)) != calls.end();
    // Nothing sent is right only if the server refuses too, so the same request is put to it, with
    // the shipment's id read from the world at that moment.
    if (!sent) {
        bool granted = false;
        Server().Edit([&](Sandbox::World& world) {
            try {
                serverproto::BuyAllShipmentItemsRequest request;
                request.set_shipment_def_id(BuyAllShipment(world).first.def_id());
                serverproto::BuyAllShipmentItemsResponse response;
                Sandbox::Answer(world, BUY_ALL, request, response);
                granted = true;
            } catch (const Sandbox::Refusal&) {
            }
        });
        if (granted) {
            findings.push_back(where + "nothing sent, though the server sells it");
        }
        if (met) {
            findings.push_back(where + "the condition met, and nothing is bought");
        }
        return findings;
    }
    if (!met) {
        findings.push_back(where + "sent");
    }
    int64_t held = 0;
    Server().Edit([&](Sandbox::World& world) { held = Sandbox::CountOf(world, last.cost().item_id()); });
    const int64_t shown = Get<PlayerDomainController>()->GetItemCount(last.cost().item_id());
    // Only the last offer's price is due, as the setup bought the others: with 50 held before and
    // a price of 50, client and server must both show 0.
    const int64_t paid = static_cast<int64_t>(last.cost().count());
    if (shown != held || held != funds - paid) {
        findings.push_back(where + "funds shown " + std::to_string(shown) + ", held " + std::to_string(held) +
                           ", before " + std::to_string(funds));
    }
    // Covers the offers bought in the setup as well as the last one, read from the client's own
    // shipment, so a view that was not refreshed after the purchase is found.
    for (const auto& item : View<ShipmentView>()->SelectedShipment()->items()) {
        if (!item.purchased()) {
            findings.push_back(where + "offer " + item.id() + " not shown bought");
        }
    }
    return findings;
}

}  // namespace Taviolo
