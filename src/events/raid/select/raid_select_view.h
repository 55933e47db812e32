#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/ui/button.h"
#include "events/raid/select/raid_select_list_item.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"

namespace Taviolo {

class ChatPreviewIconWidget;
class PlayerDomainController;

/// A button of the co-op hub was tapped.
struct DRaidSelectViewAction {
    enum class Type { Info = 0, Leaderboard = 1, Shipments = 2 };

    Type ActionType = Type::Info;
};

/// The co-op hub: a row for each raid and one for the club expedition, with the club's raid rank and points
/// and a preview of the club's chat.
class RaidSelectView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, RaidList);
        SERIALIZED(Ref<Button>, InfoButton);
        SERIALIZED(Ref<Button>, LeaderboardButton);
        SERIALIZED(Ref<Button>, ShipmentsButton);
        SERIALIZED(Ref<SceneObject>, NoRaidsContent);
        SERIALIZED(Ref<SceneObject>, RaidsContent);
        SERIALIZED(Ref<ChatPreviewIconWidget>, ChatWidget);
        SERIALIZED(Ref<SceneObject>, RankContainer);
        SERIALIZED(Ref<Label>, ClubRaidRankLabel);
        SERIALIZED(Ref<SceneObject>, ScoreContainer);
        SERIALIZED(Ref<Label>, ClubRaidPointsLabel);
    };

    /// Statuses are matched to the definitions by position; `statuses` and `entry` may be null.
    void AddRaids(const std::vector<Message<Serverproto::RaidDefinition>>& definitions,
                  const std::vector<Message<Serverproto::RaidStatus>>* statuses,
                  const Message<Serverproto::ClubLeaderboardEntry>& entry);
    /// Always adds the row, also without a definition.
    void AddClubExpedition(const Message<Serverproto::ExpeditionDefinition>& definition,
                           const Message<Serverproto::ExpeditionStatus>& status,
                           const std::string& imagePath);
    void TickUpdate();

    const std::vector<Ref<RaidSelectListItem::IContentItem>>& Contents() const { return _content; }
    /// The first moment after `now` at which a row's state turns: a raid opens, or a row's time runs out.
    /// None where no row shows a time still to come.
    std::optional<DateTime> NextTurn(DateTime now) const;

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void BindRow(const Ref<RaidSelectListItem>& row, int index);

    Inject<PlayerDomainController> _playerDc{this};
    std::vector<Ref<RaidSelectListItem::IContentItem>> _content;
};

}  // namespace Taviolo
