#include "events/expedition/widgets/exp_leaderboard_list_item.h"

#include "engine/text/literal_text.h"
#include "framework/text/text_util.h"

namespace Taviolo {

REGISTER_TYPE(ExpLeaderboardListItem);

void ExpLeaderboardListItem::Initialize(const Ref<WidgetDependencyContainer>&, const Ref<Object>&) {}

void ExpLeaderboardListItem::SetData(const Serverproto::PlayerLeaderboardEntry& entry) {
    _playerNameLabel->SetText(LiteralText(entry.player().username()));
    // Ranks count from 1: a row of no rank shows none, rather than a place of 0 or below.
    if (entry.rank() > 0) {
        TextUtil::SetNumber(_rankNumLabel, entry.rank());
    } else {
        _rankNumLabel->SetText("");
    }
    TextUtil::SetAbbreviatedNumber(_scoreNumLabel, entry.current_score());
}

}  // namespace Taviolo
