// The daily rewards: the activities screen's daily and achievements tabs, the energy gifts, the daily PvP
// star reward and the daily login popup.

#include <gmock/gmock.h>

#include "engine/render/screen.h"
#include "events/daily/activities/daily_activity_view.h"
#include "home/activities/achievements_view.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

class Daily : public Journey {
protected:
    void OpenActivities() {
        Tap("HomeView.DailyActivityButton");
        WaitForView("DailyActivityView");
    }

    void Photograph(const std::string& name) {
        const int nativeWidth = Screen::NativeWidth();
        const int nativeHeight = Screen::NativeHeight();
        for (const auto& [shape, width] : {std::pair{"16x9", 1600}, {"20x9", 2000}, {"4x3", 1200}}) {
            Screen::SetNativeSize(width, 900);
            Wait(0.5f);
            Screenshot(name + "_" + shape);
        }
        Screen::SetNativeSize(nativeWidth, nativeHeight);
    }
};

TEST_F(Daily, HomesButtonOpensTheDailyTab) {
    StartAtHome();
    OpenActivities();
    Photograph("daily_activities");
}

}  // namespace
}  // namespace Taviolo
