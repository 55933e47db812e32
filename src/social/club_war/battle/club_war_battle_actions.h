#pragma once

namespace Taviolo {

/// A button of the club war battle's results.
struct DClubWarBattleResultsViewAction {
    enum class Type { Continue, Inventory, DailyActivities };

    Type ActionType = Type::Continue;
};

}  // namespace Taviolo
