/*
 * Tracks the open helpers in the order they opened and picks the one that may answer a claim tap.
 * The references are weak, so the list keeps no helper alive.
 */
#include "events/daily/widgets/daily_pvp_reward_hosts.h"

#include <algorithm>

#include "events/daily/widgets/daily_pvp_reward_helper.h"

namespace Taviolo {

REGISTER_TYPE(DailyPvpRewardHosts);

void DailyPvpRewardHosts::Open(DailyPvpRewardHelper* helper) {
    // Opening again moves the helper to the newest place instead of listing it twice.
    Close(helper);
    _open.emplace_back(helper);
}

void DailyPvpRewardHosts::Close(DailyPvpRewardHelper* helper) {
    // Helpers whose host dropped them without a shut-down go too.
    std::erase_if(_open, [helper](const Weak<DailyPvpRewardHelper>& open) {
        return open.Get() == nullptr || open.Get() == helper;
    });
    ClaimEnded(helper);
}

bool DailyPvpRewardHosts::Answers(const DailyPvpRewardHelper* helper) const {
    if (IsClaimInFlight()) {
        return false;
    }
    const auto newest =
        std::find_if(_open.rbegin(), _open.rend(),
                     [](const Weak<DailyPvpRewardHelper>& open) { return open.Get() != nullptr; });
    return newest != _open.rend() && newest->Get() == helper;
}

void DailyPvpRewardHosts::ClaimSent(DailyPvpRewardHelper* helper) {
    _claiming = helper;
}

void DailyPvpRewardHosts::ClaimEnded(const DailyPvpRewardHelper* helper) {
    // Only the helper that sent the claim can end it; another one closing leaves the claim in
    // flight.
    if (_claiming.Get() == helper) {
        _claiming.Reset();
    }
}

}  // namespace Taviolo
