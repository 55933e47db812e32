#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/views/view.h"

namespace Taviolo {

/// A tap on the hill results' Continue.
struct DKothBattleResultsViewAction {
    enum class Type { Continue = 0 };

    Type ActionType{};
};

/// What both hill results show: the new place, how far it moved, why the battle ended, the way back to the
/// lobby and the hill's leaderboard.
class AKothBattleResultsView : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED_OPTIONAL(Ref<Label>, RankLabel);
        SERIALIZED_OPTIONAL(Ref<Label>, RankDeltaLabel);
        SERIALIZED(Ref<Button>, ContinueButton);
        SERIALIZED(Ref<Button>, LeaderboardButton);
        SERIALIZED(Ref<Label>, EndReasonLabel);
    };

    bool WillHandleBackButton() const override { return false; }

    virtual void SetData(uint64_t newRank, uint64_t rankDelta, const std::string& endReasonText);
    virtual void TickUpdate() {}

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
};

/// The results of an attack on the hill that was lost.
class KothBattleResultsDefeatView final : public AKothBattleResultsView {};

}  // namespace Taviolo
