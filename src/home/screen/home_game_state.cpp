/*
 * Entering home clears the back history before creating the controller that runs the screen, then
 * starts the background downloads and tells the audio system that its persistent bundles may be
 * opened.
 */
#include "home/screen/home_game_state.h"

#include "framework/assets/asset_downloader.h"
#include "framework/audio/audio_system.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/rpc/game_service_transport.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "home/screen/home_controller.h"
#include "player/model/player_prefs_keys.h"

namespace Taviolo {

REGISTER_TYPE(HomeGameState);

void HomeGameState::Entering(const Ref<ITransitionContext>& context) {
    _navigationTracker->ClearHistory();
    CreateAndRegisterController<HomeController>(context);
    _assetDownloader->StartBackgroundDownloads();
    _audioSystem->MarkPersistentBundlesSafeToOpen();
    const Serverproto::AuthType authType = _transport->AuthType();
    const bool isSocialAuth = authType == Serverproto::GAMECENTER || authType == Serverproto::GOOGLE_PLAY;
    // The stored flag is written and saved only on the first entry with a Game Center or Google
    // Play sign-in; nothing here resets it.
    if (isSocialAuth && !_sharedPrefs->GetBool(PlayerPrefsKeys::HAS_EVER_USED_SOCIAL_AUTH, false)) {
        _sharedPrefs->SetBool(PlayerPrefsKeys::HAS_EVER_USED_SOCIAL_AUTH, true);
        _sharedPrefs->Save();
    }
}

}  // namespace Taviolo
