#pragma once

#include <vector>

#include "framework/tessark.h"

namespace Taviolo {

class DailyPvpRewardHelper;

/// The daily PvP star rewards open at once, oldest first. Their widgets all raise the same claim tap, so a
/// screen that opens over another (the arena's tabbed popup over its squad screen) would claim the reward
/// once per footer: only the newest open helper answers a tap, and no tap is answered while a claim is
/// still waiting for its reply.
class DailyPvpRewardHosts final : public Object {
public:
    void Open(DailyPvpRewardHelper* helper);
    void Close(DailyPvpRewardHelper* helper);

    /// Whether `helper` is the one to answer a claim tap now.
    bool Answers(const DailyPvpRewardHelper* helper) const;

    void ClaimSent(DailyPvpRewardHelper* helper);
    /// Called on the claim's reply, and on shut-down of the helper that sent it, whose reply goes unheard.
    void ClaimEnded(const DailyPvpRewardHelper* helper);
    bool IsClaimInFlight() const { return _claiming.Get() != nullptr; }

private:
    std::vector<Weak<DailyPvpRewardHelper>> _open;
    Weak<DailyPvpRewardHelper> _claiming;
};

}  // namespace Taviolo
