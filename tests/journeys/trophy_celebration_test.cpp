// The celebration of a new profile trophy: the presenter plays, then the popup's words and button fade in.

#include "engine/ui/canvas_group.h"
#include "framework/time/chronos.h"
#include "home/trophies/profile_trophy_celebration_controller.h"
#include "home/trophies/profile_trophy_celebration_view.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using Popup = ProfileTrophyCelebrationController;

constexpr uint64_t EMBER_CREST = 80;
constexpr uint64_t GOLD = 1;

class TrophyCelebration : public Journey {
protected:
    // Looks the group up afresh at each call, so a wait can poll it. Call it only once the view is
    // up, since the result is used directly.
    float Alpha() const {
        return Cast<CanvasGroup>(Find("ProfileTrophyCelebrationView.CanvasGroup"))->Alpha();
    }
};

TEST_F(TrophyCelebration, TheWordsFadeInOnlyOnceThePresenterHasPlayed) {
    StartAtHome();
    OpenPopup<Popup>(New<Popup::Context>(EMBER_CREST));
    WaitForView("ProfileTrophyCelebrationView");
    // Must be read as soon as the view is up, before the fade can begin.
    EXPECT_LT(Alpha(), 0.01f);
    // The pictures and the tap on the button need the words fully in.
    WaitUntil([this] { return Alpha() > 0.99f; }, "the words faded in");
    PhotographAtEveryShape("trophy_celebration");
    TapText(Localize("PROFILE_TROPHY_CELEBRATION_OK"));
    WaitUntilGone("ProfileTrophyCelebrationView");
}

TEST_F(TrophyCelebration, AnItemThatIsNoTrophyClosesAtOnce) {
    StartAtHome();
    for (const uint64_t item : {GOLD, uint64_t{0}}) {
        // Announced before the popup opens, once per item: the text ends in 1 for GOLD, then in 0.
        ExpectError("Invalid item for profile trophy celebration " + std::to_string(item));
        OpenPopup<Popup>(New<Popup::Context>(item));
        // Without this, a popup still on its way would pass as closed.
        Settle();
        EXPECT_FALSE(View("ProfileTrophyCelebrationView"));
    }
}

}  // namespace
}  // namespace Taviolo
