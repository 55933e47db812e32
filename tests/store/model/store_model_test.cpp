/*
 * Checks how the store's data is filtered, sorted, expired, badged and turned into popups as the
 * server time moves. The fixture holds one parsed reply and uses it in two ways: Model() builds
 * StoreData straight from it, while actions sent through _dispatch reach the running _store and
 * the badges. Building an unfiltered model strips the reply in place, so the order of the two
 * matters to a test. What an account has seen is kept in AccountPrefs and carries over from one
 * step of a test to the next.
 */
#include "engine/core/lists.h"
#include "events/model/daily_reward_actions.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_prefs_keys.h"
#include "store/model/item_find_tracker.h"
#include "store/model/store_data.h"
#include "store/model/store_domain_controller.h"
#include "store/model/store_extensions.h"
#include "store/model/store_utility.h"
#include "support/kept_moments.h"
#include "support/timed_content_fixture.h"

namespace Taviolo {

namespace {

using namespace serverproto;
using Ids = std::vector<uint64_t>;

class StoreModelTest : public TimedContentFixture {
protected:
    StoreModelTest() { _container->Bind<Procrastinator>(); }

    Ref<StoreData> Model(StoreData::TabIds tabIds = std::nullopt) {
        const StoreData::IapValidityChecker isSold{Unowned,
                                                   [](const std::string& id) { return id != "unsold"; }};
        return New<StoreData>(_reply, isSold, tabIds);
    }

    static Ids TabsOf(const Ref<StoreData>& model) {
        return Lists::Transform(model->TabData, [](const auto& tab) { return tab->Tab->id(); });
    }

    /// Each offer pops up in the medium tile unless the text gives it another size.
    void PushOffers(const std::string& itemsText) {
        const auto offers = FromText<StoreTab>(itemsText);
        for (auto& offer : *offers->mutable_items()) {
            if (offer.popup_item_size() == INVALID_STORE_ITEM_SIZE) {
                offer.set_popup_item_size(MEDIUM_STORE_ITEM_SIZE);
            }
        }
        _dispatch->Dispatch(DSpecialOfferDynamicMessageAction{ShareAll(offers->items())});
    }

    /// The offer that pops up at that time, with at most two in 10,000 seconds; 0 for none.
    uint64_t PopUpAt(uint64_t now) {
        // The time must be set before the question is asked. The answer is marked as seen at once,
        // so each popup uses up a turn and the order of calls within a test matters.
        SetServerTime(now);
        const auto offer = _store->GetSpecialOfferForPopup("home", 2, 10'000);
        _store->SetSpecialOfferPopupSeen(offer);
        return offer ? offer->id() : 0;
    }

    Ref<StoreDomainController> _store = Start<StoreDomainController>();
    Ref<StoreUtility> _badges = _container->Resolve<StoreUtility>();
    // Tab 1 mixes a lasting item, one with an early expiry and showcased ones. Tab 2 sells only
    // what the checker refuses, tab 3 shares its sort order with tab 1, and tab 4 is hidden yet
    // sorts first.
    Message<StoreResponse> _reply = FromText<StoreResponse>(R"(
        tabs {id: 1 sort_order: 5 item_size: MEDIUM_STORE_ITEM_SIZE items [{id: 10}, {id: 11 expiry: 1000}]
              showcase_items [{id: 19}, {id: 30}]}
        tabs {id: 2 item_size: MEDIUM_STORE_ITEM_SIZE
              items {id: 20 iap_product_id_android: 'unsold' iap_product_id_ios: 'unsold'}}
        tabs {id: 3 sort_order: 5 item_size: THIN_STORE_ITEM_SIZE items {id: 30 expiry: 2000}}
        tabs {id: 4 sort_order: 1 item_size: HYPER_DRIVE_GROUP hidden: true items {id: 40}})");
};

TEST_F(StoreModelTest, TheModelAndTheReplyLoseWhatCannotBeBought) {
    const auto model = Model();
    // Tab 2 goes because its only item is refused. Tab 4 leads with sort order 1, and tabs 1 and
    // 3, both at 5, follow in the order of the reply.
    EXPECT_EQ(TabsOf(model), (Ids{4, 1, 3}));
    EXPECT_EQ(_reply->tabs_size(), 3);
    // Tab 4 has its place in TabData, yet GetTab does not hand it out. Item 19 is only showcased,
    // so it is no item of the model, though its tab can be found. Item 30 belongs to tab 3, which
    // sells it, and not to tab 1, which showcases it.
    EXPECT_FALSE(model->GetItem(11) || model->GetItem(19) || model->GetTab(4));
    EXPECT_EQ(model->GetTabIdWithItem(19), 1u);
    EXPECT_EQ(model->GetTabIdWithItem(30), 3u);

    SetServerTime(2000);
    // At its expiry of 2000 item 30 can no longer be bought but stays in the model for a short
    // grace. By 2002 it is removed, and tab 3 goes with it, having nothing left.
    EXPECT_FALSE(model->CanPurchaseItem(30));
    EXPECT_TRUE(model->CanPurchaseItem(10));
    EXPECT_FALSE(model->RemoveExpiredItems());
    SetServerTime(2002);
    EXPECT_TRUE(model->RemoveExpiredItems());
    EXPECT_EQ(TabsOf(model), (Ids{4, 1}));
}

TEST_F(StoreModelTest, AnItemMeantNeverToExpireStaysWhateverGraceIsAdded) {
    // Expiries at or past 2^63 seconds: with the grace added the largest used to wrap round to 1970.
    SetServerTime(5000);
    const auto model =
        New<StoreData>(FromText<StoreResponse>(R"(
            tabs {id: 1 item_size: THIN_STORE_ITEM_SIZE items [{id: 10 expiry: 18446744073709551615}, {id: 11 expiry: 18446744073709551614},
                               {id: 12 expiry: 9223372036854775808}, {id: 13 expiry: 6000}]})"),
                       StoreData::IapValidityChecker{Unowned, [](const std::string&) { return true; }});
    // Item 13 is the control: its 6000 has passed, so the same sweep that spares the other three
    // has to remove it.
    SetServerTime(6002);
    EXPECT_TRUE(model->RemoveExpiredItems());
    for (const uint64_t id : {10, 11, 12}) {
        EXPECT_TRUE(model->CanPurchaseItem(id)) << id;
        EXPECT_EQ(model->GetItem(id)->Expiry->Year(), 9999) << id;
    }
    EXPECT_FALSE(model->GetItem(13));
}

// A tab of a size that no screen of the store lays out would show no offer, and a strip's tab that opens
// onto nothing: it is left out as an empty tab is, whatever size the server's protocol may add.
TEST_F(StoreModelTest, ATabOfASizeThatNoScreenLaysOutIsLeftOut) {
    const auto model =
        New<StoreData>(FromText<StoreResponse>(R"(
            tabs {id: 1 items {id: 10}}
            tabs {id: 2 item_size: 99 items {id: 20}}
            tabs {id: 3 item_size: SHIPMENT_STORE_ITEM_SIZE items {id: 30}}
            tabs {id: 4 item_size: HYPER_DRIVE items {id: 40}}
            tabs {id: 5 item_size: HYPER_DRIVE_GROUP items {id: 50}}
            tabs {id: 6 item_size: SQUARE_STORE_ITEM_SIZE items {id: 60}})"),
                       StoreData::IapValidityChecker{Unowned, [](const std::string&) { return true; }});
    // Tab 1 names no size and tab 2 has the unknown 99, so both go, and their items cannot be
    // found through the model either.
    EXPECT_EQ(TabsOf(model), (Ids{3, 4, 5, 6}));
    EXPECT_FALSE(model->GetTabWithItem(10) || model->GetTabWithItem(20) || model->GetItem(20));
}

TEST_F(StoreModelTest, AFilteredModelLeavesTheDomainsStoreWhole) {
    _dispatch->Dispatch(DStoreResponseAction{_reply});
    const auto before = CopyMessage(*_reply);
    const auto model = Model(std::set<uint64_t>{1, 4});
    EXPECT_EQ(TabsOf(model), (Ids{4, 1}));
    // TabData[0] is tab 4, which is hidden; in a model that asks for it by id it is shown all the
    // same.
    EXPECT_TRUE(model->ShouldShowTab(*model->TabData[0]->Tab));
    EXPECT_TRUE(Serverproto::Equals(*_store->Store(), *before));

    EXPECT_FALSE(model->RequiresRefresh(*_store));
    // The same reply comes again a second later, so it is the newer arrival that calls for a
    // refresh and not a change of content.
    _clock.Advance(TimeSpan::FromSeconds(1));
    _dispatch->Dispatch(DStoreResponseAction{_reply});
    EXPECT_TRUE(model->RequiresRefresh(*_store));
}

TEST_F(StoreModelTest, PurchaseLimitsHaveASecondOfSlackOnEachSide) {
    const auto limits = FromText<PurchaseLimits>("limit_elapsed_timestamp: 1002");
    // With the end at 1002, the limit holds until 1001, and it counts as recently expired from
    // 1003 up to 1004, with neither in between. So 999 ms after 1000 is still limited, 1000 ms is
    // not, 3000 ms is the first recent moment and 4000 ms is past it.
    const struct {
        int Ms;
        bool IsLimited, IsRecentlyExpired;
    } cases[] = {{999, true, false},  {1000, false, false}, {2500, false, false},
                 {3000, false, true}, {3900, false, true},  {4000, false, false}};
    for (const auto& [ms, isLimited, isRecentlyExpired] : cases) {
        SetServerTime(1000);
        _clock.Advance(TimeSpan::FromMilliseconds(ms));
        EXPECT_EQ(StoreExtensions::IsLimited(*limits), isLimited) << ms;
        EXPECT_EQ(StoreExtensions::IsRecentlyExpired(*limits), isRecentlyExpired) << ms;
    }
}

TEST_F(StoreModelTest, PacksAreNewUntilTheirTabIsViewed) {
    const auto acknowledged = Count<DNewStorePacksAcknowledgedAction>();
    _dispatch->Dispatch(DStoreResponseAction{_reply});
    _dispatch->Dispatch(DAvailableStoreItemIdsUpdatedAction{{10, 20, 30, 40}});
    // An empty update does not take back the packs announced before it: the badge still counts
    // three.
    _dispatch->Dispatch(DAvailableStoreItemIdsUpdatedAction{});
    EXPECT_EQ(_badges->GetStoreBadgeCount(), 3);

    const DStoreTabViewedAction viewed{Model()->GetTab(1)};
    _dispatch->Dispatch(viewed);
    _dispatch->Dispatch(viewed);
    EXPECT_EQ(acknowledged->Take(), 1);
    _dispatch->Dispatch(DAvailableStoreItemIdsUpdatedAction{{10, 30, 50}});
    // Item 10 was viewed with its tab. Item 30 was only showcased there and is still new, 50 is
    // new although no tab of the reply has it, and 40 is gone because the last update no longer
    // names it.
    EXPECT_EQ(_container->Resolve<AccountPrefs>()->GetPlayerString("NEW_STORE_PACK_IDS"), "30;50");

    SignIn("id: 'p2'");
    EXPECT_FALSE(_store->HasNewStorePackAvailable());
    SignIn("");
    // The store that the other account was shown is forgotten; this account's reply brings its own again.
    EXPECT_FALSE(_store->Store());
    _dispatch->Dispatch(DStoreResponseAction{_reply});
    EXPECT_EQ(_badges->GetBadgeCountForTab(3), 1);
}

TEST_F(StoreModelTest, DailyRewardPreviewsAndShipmentsHaveBadgesOfTheirOwn) {
    _dispatch->Dispatch(DAvailableDailyRewardIdsUpdatedAction{{1, 2}});
    _dispatch->Dispatch(DDailyLoginAndRewardTabAction{1});
    EXPECT_EQ(_badges->NewDailyRewardPreviewBadgeCount(1), 0);
    EXPECT_EQ(_badges->NewDailyRewardPreviewBadgeCount(2), 1);
    // Unlike the store packs, the daily reward previews are cleared by an empty update.
    _dispatch->Dispatch(DAvailableDailyRewardIdsUpdatedAction{});
    EXPECT_EQ(_badges->NewDailyRewardPreviewBadgeCount(2), 0);

    // This badge hangs on the tab's size and the stored flag: the tab asked about has neither an
    // id nor items.
    _container->Resolve<AccountPrefs>()->SetPlayerBool("UNLOCKED_FEATURE_BADGE_KEY_Shipments", true);
    EXPECT_EQ(_badges->GetBadgeCountForTab(FromText<StoreTab>("item_size: SHIPMENT_STORE_ITEM_SIZE")), 1);
}

TEST_F(StoreModelTest, OnlyItemsWithinEasyReachAreBadged) {
    SignIn("item_inventory [{id: 2 count: 100}, {id: 77 count: 5}]");
    // With exactly 5 of item 77 in hand, a cost of 5 is within reach and 6 is not. Override costs
    // replace the cost: the last row is not badged, although 100 of item 2 would cover its cost of
    // 1.
    const std::pair<std::string, bool> cases[] = {
        {"is_free: true", true},
        {"is_free: true purchase_limits {limit_elapsed_timestamp: 1001}", false},
        {"is_free: true iap_product_id_android: 'a' iap_product_id_ios: 'a'", false},
        {"", false},
        {"cost {item_id: 77 count: 5}", true},
        {"cost {item_id: 77 count: 6}", false},
        {"cost {item_id: 2 count: 1} override_costs {item_id: 77 count: 5}", true},
        {"cost {item_id: 2 count: 1} override_costs {item_id: 77 count: 6}", false},
    };
    for (const auto& [item, isBadged] : cases) {
        EXPECT_EQ(_badges->ShouldBadgeStoreItem(*FromText<StoreItem>(item)), isBadged) << item;
    }
}

TEST_F(StoreModelTest, OffersTakeTurnsUpToTheLimitAndThenOnlyAtTheirLastChance) {
    PushOffers(R"(
        items {id: 9 special_offer_vgp_placement_triggers: 'store'}
        items {id: 1 special_offer_vgp_placement_triggers: 'home' special_offer_popup_frequency_s: 10}
        items {id: 2 special_offer_vgp_placement_triggers: 'home' special_offer_popup_frequency_s: 9000
               expiry: 5000 special_offer_popup_before_expire_s: 500})");
    // The popups at 1000 and 1100 use up the limit, so none comes at 4499 although offer 1 is due
    // again. At 4500, which is 5000 less 500, offer 2 gets its last chance past both the limit and
    // its own frequency, and by 4600 that is spent. The period that began at 1000 still holds at
    // 11'000 and is over at 11'001, when offer 1 returns. Offer 9 waits for another placement.
    const std::pair<uint64_t, uint64_t> popups[] = {{1000, 1}, {1100, 2},   {4499, 0},  {4500, 2},
                                                    {4600, 0}, {11'000, 0}, {11'001, 1}};
    for (const auto& [now, offerId] : popups) {
        EXPECT_EQ(PopUpAt(now), offerId) << now;
    }
}

// The list of offers is sent once and stands until the next: one that ended meanwhile pops up no more, and
// leaves its turn and the limit to the next in line.
TEST_F(StoreModelTest, AnOfferThatEndedWhileTheListStoodPopsUpNoMore) {
    PushOffers(R"(
        items {id: 2 special_offer_vgp_placement_triggers: 'home' special_offer_popup_frequency_s: 9000}
        items {id: 1 special_offer_vgp_placement_triggers: 'home' special_offer_popup_frequency_s: 10
               expiry: 2000})");
    // The second waits its turn behind the first; once it has ended, none is due until the first's turn.
    const std::pair<uint64_t, uint64_t> popups[] = {{1000, 2}, {2000, 0}, {10'000, 2}};
    for (const auto& [now, offerId] : popups) {
        EXPECT_EQ(PopUpAt(now), offerId) << now;
    }
}

// An offer of a size that the popup has no tile for would open an empty popup and count as seen: the next
// offer due pops up in its place.
TEST_F(StoreModelTest, AnOfferThatThePopupCannotShowLeavesItsTurnToTheNext) {
    PushOffers(R"(
        items {id: 1 special_offer_vgp_placement_triggers: 'home' popup_item_size: 99}
        items {id: 2 special_offer_vgp_placement_triggers: 'home' popup_item_size: THIN_STORE_ITEM_SIZE}
        items {id: 3 special_offer_vgp_placement_triggers: 'home' popup_item_size: HYPER_DRIVE}
        items {id: 4 special_offer_vgp_placement_triggers: 'home' popup_item_size: SPECIAL_OFFER_STORE_ITEM_SIZE}
        items {id: 5 special_offer_vgp_placement_triggers: 'home'})");
    // Offers 3 and 4 use up the limit, so 5, which PushOffers gave the medium tile, waits for a
    // new period. At 20'001 the limit has room for one more, yet 1 and 2 still stay out.
    const std::pair<uint64_t, uint64_t> popups[] = {{1000, 3}, {1001, 4}, {20'000, 5}, {20'001, 0}};
    for (const auto& [now, offerId] : popups) {
        EXPECT_EQ(PopUpAt(now), offerId) << now;
    }
}

TEST_F(StoreModelTest, AnOfferWithoutAFrequencyPopsUpOnce) {
    PushOffers("items {id: 1 special_offer_vgp_placement_triggers: 'home'}");
    EXPECT_EQ(PopUpAt(1000), 1u);
    EXPECT_EQ(PopUpAt(99'000), 0u);

    // The first empty list takes the offer away and is announced; the second changes nothing and
    // is not.
    const auto changes = Count<DSpecialOfferChangedAction>();
    PushOffers("");
    PushOffers("");
    EXPECT_EQ(changes->Take(), 1);
}

// An offer's last popup, or the start of the period that limits them, kept ahead of now counts as now: the
// offer waits its frequency from then and no longer. One far behind, at 0 or no number is long past: the
// offer is due at once. Either way it comes once per frequency.
TEST_F(StoreModelTest, AnOfferSeenAheadOfNowWaitsNoLongerThanFromNow) {
    PushOffers(
        "items {id: 1 special_offer_vgp_placement_triggers: 'home' special_offer_popup_frequency_s: 10}");
    const auto prefs = _container->Resolve<AccountPrefs>();
    uint64_t now = 1000;
    for (const KeptMomentKind& kind : KeptMomentKinds()) {
        SCOPED_TRACE(kind.Name);
        // The jump puts the popups of the previous kind far behind. The time has to be set before
        // the prefs are written, since the stored text is made from the synced clock.
        now += 100'000;
        SetServerTime(now);
        for (const std::string& key :
             {PlayerPrefsKeys::GetSpecialOfferSeenKey(1),
              std::string(PlayerPrefsKeys::SPECIAL_OFFER_SEEN_LIMIT_COOLDOWN_START)}) {
            prefs->SetPlayerString(key, kind.Stored(Chronos::SyncedRealTimeUtc()));
        }
        prefs->SetPlayerInt(PlayerPrefsKeys::SPECIAL_OFFER_SEEN_LIMIT_COUNT, 0);
        // A moment ahead is taken as now, so the first popup comes at now + 10. One long past
        // gives a popup at once and the next at now + 10. In both cases the frequency holds the
        // offer back at + 9 and + 19.
        EXPECT_EQ(PopUpAt(now), kind.IsAhead ? 0u : 1u);
        EXPECT_EQ(PopUpAt(now + 9), 0u);
        EXPECT_EQ(PopUpAt(now + 10), 1u);
        EXPECT_EQ(PopUpAt(now + 19), 0u);
    }
}

TEST_F(StoreModelTest, TheItemFinderKeepsItsLastSearch) {
    const auto tracker = Start<ItemFindTracker>();
    _dispatch->Dispatch(DCacheItemFindIdAction{Sample::GOLD, 7});
    EXPECT_EQ(tracker->GoalCount(), 7);
    _dispatch->Dispatch(DCacheItemFindIdAction{Sample::ShardsOf(Sample::BRINDLE)});
    // A search without a goal of its own takes the next goal count from the inventory utility,
    // where the first search kept the 7 it was given.
    EXPECT_EQ(tracker->GoalCount(),
              _container->Resolve<InventoryUtility>()->GetNextGoalCount(tracker->ItemId()));
    _dispatch->Dispatch(DClearItemFindIdAction{});
    EXPECT_EQ(tracker->ItemId(), 0u);
}

}  // namespace

}  // namespace Taviolo
