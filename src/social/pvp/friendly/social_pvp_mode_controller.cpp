/*
 * Brings up the friendly mode screen in two jobs, the friends request and then the view, and
 * finishes the feature's initialization after them. The reward helper is created first but gets
 * its widget only when the view has loaded. From then on TickUpdate drives it, and the view's
 * button comes back here as a DSocialPvpModViewAction that leads to the social area.
 */
#include "social/pvp/friendly/social_pvp_mode_controller.h"

#include "app/services/feature_lock_controller.h"
#include "events/daily/widgets/daily_pvp_reward_helper.h"
#include "framework/jobs/job_executor.h"
#include "home/model/hud_config.h"
#include "net/services/player_service.h"
#include "social/hub/social_game_state.h"
#include "social/pvp/friendly/social_pvp_mode_game_state.h"
#include "social/pvp/friendly/social_pvp_mode_view.h"

namespace Taviolo {

REGISTER_TYPE(SocialPvpModeController);

void SocialPvpModeController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _dailyPvpRewardHelper = Scope().Instantiate<DailyPvpRewardHelper>();
    const auto jobs = New<SyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action done) {
                   // While the feature is locked no request is sent, but done must still be called
                   // or the view's job would never get its turn.
                   if (!_featureLockController->IsUnlocked(Gamedata::LockableFeature::SocialPvp)) {
                       done();
                       return;
                   }
                   // The reply reaches the friends through the service's own hook; it is not read here.
                   _playerService->FriendsList(
                       NewMessage<Serverproto::FriendsListRequest>(),
                       {.done = done, .silence = {this, &SocialPvpModeController::IsShutdown}});
               }});
    jobs->Add({Weak{this}, [this](Action loaded) {
                   LoadAndRegisterView<SocialPvpModeView>(
                       {this, [this, loaded](const Ref<SocialPvpModeView>& view) {
                            _view = view;
                            ShowHud(DHudConfig::NoCurrencyAndEnergy());
                            _dailyPvpRewardHelper->Initialize(view->DailyPvpRewardWidget());
                            // The modes stay open past the day's end; the day's stars then are the new day's.
                            _dailyPvpRewardHelper->FollowTheDay();
                            // Called last, so that the initialization finishes with the view
                            // stored and the reward widget set up.
                            loaded();
                        }});
               }});
    jobs->Execute({this, [this, context] { FeatureInitializeFinish(context); }});
}

void SocialPvpModeController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Null until Initialize has created it.
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->TickUpdate();
    }
}

void SocialPvpModeController::Shutdown() {
    // The helper works on the view's widget, so it is shut down before the base class and before
    // the view is let go.
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->Shutdown();
    }
    AFeatureController::Shutdown();
    _view = nullptr;
}

void SocialPvpModeController::HandleDispatchAction(DSocialPvpModViewAction action) {
    if (action.ActionType == DSocialPvpModViewAction::Type::EnterSocialPvp) {
        EnterState<SocialGameState>(New<SocialPvpModeGameState::SocialPvpContext>());
    }
}

}  // namespace Taviolo
