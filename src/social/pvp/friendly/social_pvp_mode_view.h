#pragma once

#include "engine/ui/button.h"
#include "framework/views/view.h"

namespace Tessark {
class ABadgingController;
class Badge;
}  // namespace Tessark

namespace Taviolo {

class DailyPvpRewardWidget;

/// The friendly mode screen: the day's PvP stars and the button into the friendly challenges.
class SocialPvpModeView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Button>, EnterSocialPvp);
        SERIALIZED(Ref<Taviolo::DailyPvpRewardWidget>, DailyPvpRewardWidget);
        SERIALIZED(Ref<Tessark::Badge>, Badge);
    };

    /// Null before the template has loaded.
    Ref<Taviolo::DailyPvpRewardWidget> DailyPvpRewardWidget() const;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    Inject<ABadgingController> _badgingController{this};
};

}  // namespace Taviolo
