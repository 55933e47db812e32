/*
 * Fills the container with the services and managers that the social models are installed beside,
 * all talking to one held server, and then starts localization on a tiny built-in set of texts.
 */
#include "support/social_fixture.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/services/bootstrap_config.h"
#include "app/services/feature_lock_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/procrastinator.h"
#include "gamedata/gamedata_manager.h"
#include "net/services/club_service.h"
#include "net/services/leaderboard_challenge_service.h"
#include "net/services/leaderboard_service.h"
#include "net/services/player_service.h"
#include "social/social_installer.h"

namespace Taviolo {
namespace {

class FewTexts final : public Object, public ILocalizationService {
    // Neither callback is called, so a request for a language's own texts stays unanswered.
    void GetLocalization(GameLanguage, const std::string&, const std::string&, TextLoaded, Action) override {}
    void GetFallback(GameLanguage, TextLoaded finished) override {
        // Answers within the call, one key and its text to a line, parted by a bar.
        finished("GREETING|{0} greets {1}\nFRIEND|a friend");
    }
};

}  // namespace

SocialFixture::SocialFixture() {
    // The same object answers to both interfaces, so a reply given through `_server` reaches the
    // calls that the services made.
    _container->BindInstance(_server).AlsoAs<IServiceManager, IGameServiceTransport>();
    _container->Bind<BootstrapConfig>();
    _container->Bind<GamedataManager>();
    _container->Bind<Procrastinator>();
    _container->Bind<FeatureLockController>();
    _container->Bind<SystemDialogManager>();
    _container->Bind<ILocalizationService, FewTexts>();
    _container->Bind<LocalizationManager>();
    _container->Bind<Serverproto::ClubService>();
    _container->Bind<Serverproto::LeaderboardChallengeService>();
    _container->Bind<Serverproto::LeaderboardService>();
    _container->Bind<Serverproto::PlayerService>();
    InstallSocial(*_container);
    // Comes after the bindings, since resolving the manager needs its text source to be bound
    // already.
    _container->Resolve<LocalizationManager>()->Initialize(nullptr);
}

}  // namespace Taviolo
