/*
 * Holds the list of special offers and decides which of them may pop up and when. A new list
 * replaces the old one, and a change at its front is announced once the platform has been asked
 * for the products. A popup takes the first offer in list order that passes the checks of
 * placement, time and limits. Whoever shows it must then report it as seen, which feeds those
 * limits and moves the offer to the back. Seen times and the popup count live in the account's
 * preferences, silenced offers only in memory.
 */
#include "store/model/store_domain_controller.h"

#include <algorithm>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "sdk/kelvo_sdk_controller.h"
#include "store/model/store_extensions.h"

namespace Taviolo {

namespace {

// 0 stands for no offer, so that gaining the first offer or losing the last counts as a change of
// id.
uint64_t IdOf(const Message<Serverproto::StoreItem>& offer) {
    return offer ? offer->id() : 0;
}

/// From when the offer may pop up whatever the limit says; none for an offer without a last chance.
std::optional<DateTime> LastChanceStart(const Serverproto::StoreItem& offer) {
    if (offer.special_offer_popup_before_expire_s() == 0) {
        return std::nullopt;
    }
    // Stops at 0 when the window is longer than the expiry itself, instead of wrapping round to a
    // far future.
    return Chronos::FromServerTimestampS(
        Saturating::Sub<uint64_t>(offer.expiry(), offer.special_offer_popup_before_expire_s()));
}

/// An offer whose end has come while the list stood: it can no longer be bought, and is not offered.
bool HasEnded(const Serverproto::StoreItem& offer) {
    return offer.expiry() != 0 &&
           Chronos::FromServerTimestampS(offer.expiry()) <= Chronos::SyncedRealTimeUtc();
}

// With expiry 10000 and a window of 600 s, this holds from 9400 up to, but not at, 10000. It never
// holds for an offer without an expiry.
bool IsLastChance(const Serverproto::StoreItem& offer) {
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const auto start = LastChanceStart(offer);
    return start && *start <= now && now < Chronos::FromServerTimestampS(offer.expiry());
}

/// Now, or so much earlier that the offer is due again when its last chance begins.
DateTime SeenTime(const Serverproto::StoreItem& offer) {
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const auto start = LastChanceStart(offer);
    if (!start || now >= *start) {
        return now;
    }
    // With a last chance from 9400 and a frequency of 3600 s, an offer seen at 8000 is stored as
    // 5800 and is due again at 9400, not 11600. One seen at 5000 keeps its time, being due before
    // then anyway.
    return std::min(now, *start - TimeSpan::FromSeconds(offer.special_offer_popup_frequency_s()));
}

}  // namespace

void StoreDomainController::HandleDispatchAction(DSpecialOfferDynamicMessageAction action) {
    const uint64_t previousId = IdOf(_highestPrioritySpecialOffer);
    _specialOffers = std::move(action.SpecialOffers);
    // Set from the list as it arrives; the later move to the back after a popup leaves it alone.
    _highestPrioritySpecialOffer = _specialOffers.empty() ? nullptr : _specialOffers.front();
    if (IdOf(_highestPrioritySpecialOffer) != previousId) {
        AnnounceSpecialOffers();
    }
}

void StoreDomainController::AnnounceSpecialOffers() {
    const Action announce{this, [this] { _dispatch->Dispatch(DSpecialOfferChangedAction{}); }};
    if (_specialOffers.empty()) {
        announce();
        return;
    }
    // Offers are shown with their prices, which the platform has to be asked for first.
    std::set<std::string> productIds;
    for (const auto& offer : _specialOffers) {
        productIds.insert(StoreExtensions::PlatformIapProductId(*offer));
    }
    // The set and the callback are captured by value because this method has returned by the time
    // they are used.
    _procrastinator->Delay({this, [this, productIds, announce] {
                                _kelvoSdkController->QueryIapProducts(productIds, announce);
                            }});
}

Message<Serverproto::StoreItem> StoreDomainController::GetSpecialOfferForPopup(std::string_view placement,
                                                                               uint32_t globalLimit,
                                                                               uint32_t globalLimitCooldown) {
    if (placement.empty()) {
        return nullptr;
    }
    // Counted once before the search, which may start a new period even if no offer is found. The
    // count is signed and the limit unsigned, hence the comparison that respects signs.
    const bool isBelowLimit = std::cmp_less(CountPopupsInPeriod(globalLimitCooldown), globalLimit);
    return Lists::FindOrDefault(_specialOffers, [&](const auto& offer) {
        // A last chance lifts only the shared limit: the offer must still fit the placement and be
        // due by its own frequency.
        if (!Lists::Contains(offer->special_offer_vgp_placement_triggers(), placement) || HasEnded(*offer) ||
            !IsDueForPopup(*offer) || !(isBelowLimit || IsLastChance(*offer))) {
            return false;
        }
        // An offer that the popup has no tile for would open an empty popup and count as seen: the next
        // offer due shows instead.
        if (!StoreExtensions::HasPopupLayout(*offer)) {
            Log::Warning(LogCategory::Store, "Special offer {0} has popup size {1}, which no popup shows",
                         offer->id(), static_cast<int>(offer->popup_item_size()));
            return false;
        }
        return true;
    });
}

int StoreDomainController::CountPopupsInPeriod(uint32_t periodS) {
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const auto start =
        _accountPrefs->GetPlayerDateTimeUtc(PlayerPrefsKeys::SPECIAL_OFFER_SEEN_LIMIT_COOLDOWN_START);
    const bool isOver = start && (now - *start).TotalSeconds() > periodS;
    // A start that lies in the future, as after a clock change, is pulled back to now, but the
    // count is kept. Only a period that is over clears it: one of 3600 s begun at 1000 still runs
    // at 4600.
    if (!start || *start > now || isOver) {
        _accountPrefs->SetPlayerDateTimeUtc(PlayerPrefsKeys::SPECIAL_OFFER_SEEN_LIMIT_COOLDOWN_START, now);
    }
    if (isOver) {
        _accountPrefs->SetPlayerInt(PlayerPrefsKeys::SPECIAL_OFFER_SEEN_LIMIT_COUNT, 0);
    }
    return _accountPrefs->GetPlayerInt(PlayerPrefsKeys::SPECIAL_OFFER_SEEN_LIMIT_COUNT);
}

bool StoreDomainController::IsDueForPopup(const Serverproto::StoreItem& offer) const {
    if (_specialOffersSilencedThisSession.contains(offer.id())) {
        return false;
    }
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const auto seen =
        _accountPrefs->GetPlayerDateTimeUtcUpTo(PlayerPrefsKeys::GetSpecialOfferSeenKey(offer.id()), now);
    // A frequency of 0 makes an offer due at once, so only the silenced set above holds such an
    // offer back.
    return !seen || (now - *seen).TotalSeconds() >= offer.special_offer_popup_frequency_s();
}

void StoreDomainController::SetSpecialOfferPopupSeen(const Message<Serverproto::StoreItem>& storeItem) {
    if (!storeItem) {
        return;
    }
    // Adds to the current period without checking whether it is over; GetSpecialOfferForPopup does
    // that.
    const int popupCount = _accountPrefs->GetPlayerInt(PlayerPrefsKeys::SPECIAL_OFFER_SEEN_LIMIT_COUNT);
    _accountPrefs->SetPlayerInt(PlayerPrefsKeys::SPECIAL_OFFER_SEEN_LIMIT_COUNT, popupCount + 1);
    _accountPrefs->SetPlayerDateTimeUtc(PlayerPrefsKeys::GetSpecialOfferSeenKey(storeItem->id()),
                                        SeenTime(*storeItem));
    if (storeItem->special_offer_popup_frequency_s() == 0) {
        _specialOffersSilencedThisSession.insert(storeItem->id());
    }

    // Compared by content, not by id. An offer that has since left the list, or changed in it,
    // finds no match and is not put back.
    const auto listed = Lists::FindOrDefault(
        _specialOffers, [&](const auto& offer) { return Serverproto::Equals(*offer, *storeItem); });
    if (Lists::Remove(_specialOffers, listed)) {
        // Lets the others have their turn: A, B, C becomes B, C, A until the next list arrives.
        _specialOffers.push_back(storeItem);
    }
}

}  // namespace Taviolo
