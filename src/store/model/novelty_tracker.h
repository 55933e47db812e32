#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "framework/tessark.h"

namespace Tessark {
class AccountPrefs;
}

namespace Taviolo {

/// Remembers, in two of the player's preferences, which ids are on offer and which of them the player has not
/// looked at yet.
class NoveltyTracker {
public:
    NoveltyTracker(const char* availableKey, const char* newKey)
        : _availableKey(availableKey), _newKey(newKey) {}

    void Load(const AccountPrefs& prefs);
    /// Ids that were not on offer before become new, and those that went are forgotten.
    void SetAvailable(const std::vector<uint64_t>& ids, AccountPrefs& prefs);
    /// Tells whether any of them was new.
    bool Acknowledge(const std::vector<uint64_t>& ids, AccountPrefs& prefs);

    bool IsNew(uint64_t id) const { return _new.contains(id); }
    bool HasNew() const { return !_new.empty(); }

private:
    const char* _availableKey;
    const char* _newKey;
    std::set<uint64_t> _available;
    std::set<uint64_t> _new;
};

}  // namespace Taviolo
