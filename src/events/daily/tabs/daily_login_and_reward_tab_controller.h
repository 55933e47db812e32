#pragma once

#include <cstdint>
#include <vector>

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

class DailyLoginAndRewardTabView;
class KelvoSdkController;
class PlayerDomainController;
struct DClaimDailyLoginOrRewardAction;
struct DDailyLoginAndRewardTabAction;
struct DDailyLoginClaimedAction;
struct DDailyRewardClaimedAction;
struct DDailyLoginOrRewardPageFailedAction;

/// The popup of the daily login, the daily reward tracks and the login streaks: a row of tabs, each of which
/// opens a page popup of its own. It moves on to the next tab with something to claim after each claim.
class DailyLoginAndRewardTabController final
    : public APopupController,
      public Handles<DDailyLoginAndRewardTabAction, DClaimDailyLoginOrRewardAction, DDailyLoginClaimedAction,
                     DDailyRewardClaimedAction, DDailyLoginOrRewardPageFailedAction> {
public:
    /// Holds the player record's own status and tracks, so that what the player domain changes shows here.
    struct Context : ITransitionContext {
        Context(Message<Serverproto::DailyLoginStatus> dailyLoginData,
                std::vector<Message<Serverproto::DailyReward>> dailyRewardData,
                uint64_t claimableDailyRewardId, bool forceNavigateToReward)
            : DailyLoginData(std::move(dailyLoginData)),
              DailyRewardData(std::move(dailyRewardData)),
              ClaimableDailyRewardId(claimableDailyRewardId),
              ForceNavigateToReward(forceNavigateToReward) {}

        /// The status and tracks of the player record as it is; no record gives no status and no tracks.
        static Ref<Context> OfPlayer(const Serverproto::Player* player, uint64_t claimableDailyRewardId,
                                     bool forceNavigateToReward);

        Message<Serverproto::DailyLoginStatus> DailyLoginData;
        std::vector<Message<Serverproto::DailyReward>> DailyRewardData;
        /// The track to open on; 0 for none.
        uint64_t ClaimableDailyRewardId;
        /// Opens on the track even while today's login is unclaimed.
        bool ForceNavigateToReward;
    };

    bool ShouldBeRestoredFromHistory() const override { return false; }
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;

private:
    void HandleDispatchAction(DDailyLoginAndRewardTabAction action) override;
    void HandleDispatchAction(DClaimDailyLoginOrRewardAction action) override;
    void HandleDispatchAction(DDailyLoginClaimedAction action) override;
    void HandleDispatchAction(DDailyRewardClaimedAction action) override;
    void HandleDispatchAction(DDailyLoginOrRewardPageFailedAction action) override;

    void GetIapItems(Action finished);
    void LoadView(Action finished);
    void ChooseOpeningTab();

    Inject<PlayerDomainController> _playerDc{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
    Ref<Context> _context;
    Message<Serverproto::DailyLoginStatus> _dailyLogin;
    std::vector<Message<Serverproto::DailyReward>> _dailyRewards;
    uint64_t _claimableDailyRewardId = 0;
    Ref<DailyLoginAndRewardTabView> _view;
};

}  // namespace Taviolo
