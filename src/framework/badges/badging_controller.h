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
    /// Whether the badge is counted here.
    bool IsRegistered(const Ref<Badge>& badge) const;

    void UpdateAllBadgeCounts(BadgingSource source);
    void UpdateAllBadgeCounts(BadgingSource2 source);
    void UpdateAllBadges();

    /// Works the count out from the badge's sources and context, and sets it.
    virtual void UpdateBadgeCount(const Ref<Badge>& badge) = 0;

private:
    template <class Test>
    void UpdateBadgesThat(Test test);
    void RemoveInvalidBadges();

    std::vector<Ref<Badge>> _badges;
};

}  // namespace Tessark
