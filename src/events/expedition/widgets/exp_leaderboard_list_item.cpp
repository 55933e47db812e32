#include "events/expedition/widgets/exp_leaderboard_list_item.h"

#include "engine/text/literal_text.h"
#include "framework/text/text_util.h"

namespace Taviolo {

REGISTER_TYPE(ExpLeaderboardListItem);

void ExpLeaderboardListItem::Initialize(const Ref<WidgetDependencyContainer>&, const Ref<Object>&) {}

void ExpLeaderboardListItem::SetData(const Serverproto::PlayerLeaderboardEntry& entry) {
    _playerNameLabel->SetText(LiteralText(entry.player().username()));
    TextUtil::SetNumber(_rankNumLabel, entry.rank());
    TextUtil::SetAbbreviatedNumber(_scoreNumLabel, entry.current_score());
}

}  // namespace Taviolo
