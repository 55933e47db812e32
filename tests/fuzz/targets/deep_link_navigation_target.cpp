#include <string>

#include "app/model/deep_link_actions.h"
#include "app/services/deep_link_handler.h"
#include "engine/core/log.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state_machine.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/running_game.h"
#include "home/screen/home_game_state.h"

namespace Taviolo::Fuzz {

namespace {

/// Frames given to come home again.
constexpr int HOMECOMING_FRAMES = 30;
#ifdef TAVIOLO_FUZZING
/// A fuzzer's game plays a frame after this many links, which then lead where they lead one after another,
/// as links that a player taps in turn, and goes home after `LINKS_BEFORE_HOME`: a screen that a link opens
/// over another is searched too. A frame for each link reached fewer features in as long, at a tenth of the
/// speed.
constexpr int LINKS_PER_FRAME = 8;
constexpr int LINKS_BEFORE_HOME = 32;
#endif

/// A launch URI when the input is one of the game's scheme; else a place by its name or number on the first
/// line, and what to show there after it, as a push message names them.
void Follow(RunningGame& game, std::string_view input, bool playsAFrame, bool goesHome) {
    const Ref<DispatchSystem> dispatch = game.Game().Resolve<DispatchSystem>();
    if (input.starts_with(DeepLinkHandler::DEEP_LINK_URI_SCHEME)) {
        dispatch->Dispatch(DDeepLinkUriAction{.DeepLinkUri = std::string(input)});
    } else {
        const size_t end = input.find('\n');
        const std::string_view place = input.substr(0, end);
        const std::string_view what = end == std::string_view::npos ? "" : input.substr(end + 1);
        dispatch->Dispatch(DDeepLinkAction{.Location = DeepLinkHandler::ParseLocation(place),
                                           .SubLocation = std::string(what),
                                           .ShowLockedMessage = (input.size() & 1) != 0});
    }
    if (playsAFrame) {
        game.Step(1);
    }
    if (!goesHome) {
        return;
    }
    if (!game.IsAtHome()) {
        game.Game().Resolve<GameStateMachine>()->EnterState<HomeGameState>();
    }
    for (int frame = 0; frame < HOMECOMING_FRAMES && !game.IsAtHome(); ++frame) {
        game.Step(1);
    }
}

}  // namespace

// A link into the game from outside, followed as the game follows it in a running game at home: it navigates
// to the screen that it names, with what it names there, or says why it cannot. The fuzzer keeps one game for
// all its inputs and follows some links from where the last led; the tests start one for each.
void DeepLinkNavigation(std::string_view input) {
    const LogHook quiet([](LogSeverity, std::string_view) {});
#ifdef TAVIOLO_FUZZING
    static int s_followed = 0;
    ++s_followed;
    Follow(RunningGame::ForAllInputs(), input, s_followed % LINKS_PER_FRAME == 0,
           s_followed % LINKS_BEFORE_HOME == 0);
#else
    RunningGame game;
    Follow(game, input, true, true);
#endif
}

}  // namespace Taviolo::Fuzz
