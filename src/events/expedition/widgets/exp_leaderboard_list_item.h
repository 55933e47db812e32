#pragma once

#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// One player of an expedition leaderboard: their rank, name and score.
class ExpLeaderboardListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, const Ref<Object>& owner);
    void SetData(const Serverproto::PlayerLeaderboardEntry& entry);

private:
    SERIALIZED(Ref<Label>, _playerNameLabel);
    SERIALIZED(Ref<Label>, _scoreNumLabel);
    SERIALIZED(Ref<Label>, _rankNumLabel);
};

}  // namespace Taviolo
