#pragma once

#include <string>
#include <vector>

#include "framework/views/view.h"

namespace Taviolo {

/// What a player must never find on a screen that ends a battle: a captioned box with nothing in it, which
/// reads as a fault. Journeys that end battles in every way a player can (a win, a loss, a retreat) ask it of
/// the results screen that follows.
///
///     EXPECT_THAT(ResultsScreens::EmptyCaptionedBoxes(View("BattleDefeatView")), IsEmpty());
class ResultsScreens {
public:
    /// Each box of the showing view whose caption shows over a list with no rows, named by its path and
    /// caption. Empty when there is none, or no view.
    static std::vector<std::string> EmptyCaptionedBoxes(const Ref<AView>& view);
};

}  // namespace Taviolo
