#pragma once

#include <vector>

#include "framework/badges/badging_source.h"
#include "framework/tessark.h"

namespace Tessark {

class Badge;

/// Keeps the live badges and recounts them when a source changes. Destroyed badges drop out by themselves.
class ABadgingController : public Object {
public:
    virtual void Initialize();
    virtual void Shutdown();

    /// Counts the badge at once, and again whenever its context or one of its sources changes.
    void RegisterBadge(const Ref<Badge>& badge);
    void UnregisterBadge(const Ref<Badge>& badge);
    void RegisterBadges(const std::vector<Ref<Badge>>& badges);
    void UnregisterBadges(const std::vector<Ref<Badge>>& badges);
    /// Whether the badge is counted here: registered and not held out.
    bool IsRegistered(const Ref<Badge>& badge) const;
    /// Holds a registered badge out of the counting, at no count, or lets it be counted again at once.
    /// Cheaper than unregistering and registering it anew, for what hides and shows often, as a list's spare
    /// rows.
    void HoldOut(const Ref<Badge>& badge, bool heldOut);

    void UpdateAllBadgeCounts(BadgingSource source);
    void UpdateAllBadgeCounts(BadgingSource2 source);
    void UpdateAllBadges();

    /// Works the count out from the badge's sources and context, and sets it.
    virtual void UpdateBadgeCount(const Ref<Badge>& badge) = 0;

private:
    template <class Test>
    void UpdateBadgesThat(Test test);
    void RemoveInvalidBadges();
    void OnContextChanged(const Ref<Badge>& badge);
    bool IsHeldOut(const Ref<Badge>& badge) const;

    std::vector<Ref<Badge>> _badges;
    std::vector<Ref<Badge>> _heldOut;
};

}  // namespace Tessark
