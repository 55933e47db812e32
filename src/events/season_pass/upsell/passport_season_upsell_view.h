#pragma once

#include <cstdint>

#include "events/season_pass/model/passport_season_utility.h"
#include "events/season_pass/widgets/passport_season_passes_view.h"

namespace Tessark::UI {
class TimerLabel;
}  // namespace Tessark::UI

namespace Taviolo {

/// The rewards that the gold and the platinum pass would have given so far, each with its upgrade button, and
/// the time left in the season.
class PassportSeasonUpsellView final : public APassportSeasonPassesView {
public:
    VIEW_FIELDS(APassportSeasonPassesView) { SERIALIZED(Ref<Label>, TimeRemainingLabel); };

    void SetData(PassportSeasonUtility::Season season, uint32_t platinumLevelRequirement);
    /// An empty list stands for none: its block and its button stay hidden.
    void SetRewards(const ItemCounts& missingGoldRewards, const ItemCounts& missingPlatinumRewards);
    void TickUpdate();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void Choose(Choice choice) override;

private:
    Ref<TimerLabel> _timeRemainingTimer;
};

}  // namespace Taviolo
