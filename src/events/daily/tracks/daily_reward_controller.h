#pragma once

#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Gamedata {
struct DailyReward;
}

namespace Serverproto {
class PlayerService;
}

namespace Taviolo {

class UnansweredCallGuard;
class GamedataDomainController;
class IDailyRewardView;
class PlayerDomainController;
struct DCloseDailyLoginOrRewardAction;
struct DDailyRewardGridViewAction;
struct DDailyRewardViewAction;

/// The page of one daily reward track: a tier of rewards, one claimed a day, on a path for the occasional
/// tracks and on a grid for those sold in the store, which show as a preview with a buy offer until bought.
class DailyRewardController final
    : public APopupController,
      public Handles<DDailyRewardViewAction, DDailyRewardGridViewAction, DCloseDailyLoginOrRewardAction> {
public:
    struct Context : ITransitionContext {
        enum class Type { Pathed = 0, Grid = 1 };

        Context(Message<Serverproto::DailyReward> dailyRewardData, bool showScrim, Type uiType)
            : DailyRewardData(std::move(dailyRewardData)), ShowScrim(showScrim), UiType(uiType) {}

        Message<Serverproto::DailyReward> DailyRewardData;
        bool ShowScrim;
        Type UiType;
    };

    bool ShouldBeRestoredFromHistory() const override { return false; }
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;

    /// The number of rewards in the tiers before the record's.
    int PreviousRewardsLength() const;

private:
    void HandleDispatchAction(DDailyRewardViewAction action) override;
    void HandleDispatchAction(DDailyRewardGridViewAction action) override;
    void HandleDispatchAction(DCloseDailyLoginOrRewardAction action) override;

    void InitializeView(const Action& completed);
    void ClaimDailyReward();
    /// The track as the player's record has it now.
    void ShowTrackAsRead();
    /// Whether the record's tier is one of the track's.
    bool HasItsTier() const;
    void SendClaimDailyRewardTelemetry(const Serverproto::DailyRewardClaimResponse& response);
    /// Null before the view has loaded and once it is gone.
    IDailyRewardView* View() const;

    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Message<Serverproto::DailyReward> _dailyReward;
    Ref<UnansweredCallGuard> _guard;
    const Gamedata::DailyReward* _dailyRewardInfo = nullptr;
    Ref<Context> _context;
    /// Holds the player's taps from a claim's tap to its answer, whatever opens meanwhile.
    ScrimHold _claimScrim;
};

}  // namespace Taviolo
