/*
 * Compares each new offer with the remembered one to find unseen ids, and writes to the
 * preferences only when something changed. `Load` comes first, or ids seen earlier would count as
 * new.
 */
#include "store/model/novelty_tracker.h"

#include "framework/prefs/account_prefs.h"

namespace Taviolo {

void NoveltyTracker::Load(const AccountPrefs& prefs) {
    _available = prefs.GetUlongCollection(_availableKey);
    _new = prefs.GetUlongCollection(_newKey);
}

void NoveltyTracker::SetAvailable(const std::vector<uint64_t>& ids, AccountPrefs& prefs) {
    std::set<uint64_t> available(ids.begin(), ids.end());
    std::set<uint64_t> unseen = available;
    // Drops ids that were on offer before and already looked at. With {1, 2} available and {2}
    // new, an offer of {1, 3} leaves {3} new.
    std::erase_if(unseen, [&](uint64_t id) { return _available.contains(id) && !IsNew(id); });
    if (available == _available && unseen == _new) {
        return;
    }
    _available = std::move(available);
    _new = std::move(unseen);
    prefs.SetUlongCollection(_availableKey, _available);
    prefs.SetUlongCollection(_newKey, _new);
    prefs.Save();
}

bool NoveltyTracker::Acknowledge(const std::vector<uint64_t>& ids, AccountPrefs& prefs) {
    size_t removed = 0;
    for (const uint64_t id : ids) {
        // A repeated id counts once, since its second erase removes nothing. `_available` keeps
        // the id, so the next `SetAvailable` does not make it new again.
        removed += _new.erase(id);
    }
    if (removed == 0) {
        return false;
    }
    prefs.SetUlongCollection(_newKey, _new);
    prefs.Save();
    return true;
}

}  // namespace Taviolo
