#pragma once

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The page of one daily reward track, on a path or on a grid.
class DailyRewardController final : public APopupController {
public:
    struct Context : ITransitionContext {
        enum class Type { Pathed = 0, Grid = 1 };

        Context(Message<Serverproto::DailyReward> dailyRewardData, bool showScrim, Type uiType)
            : DailyRewardData(std::move(dailyRewardData)), ShowScrim(showScrim), UiType(uiType) {}

        Message<Serverproto::DailyReward> DailyRewardData;
        bool ShowScrim;
        Type UiType;
    };
};

}  // namespace Taviolo
