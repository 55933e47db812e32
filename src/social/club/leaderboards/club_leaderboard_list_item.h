#pragma once

#include <cstdint>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

/// One club's row of a club board.
struct ClubLeaderboardListItemData {
    Message<Serverproto::ClubLeaderboardEntry> Entry;
    /// The row's place in the board, from 1.
    int32_t Rank = 0;
    const Gamedata::InventoryItem* Icon = nullptr;
    bool IsLocalPlayersClub = false;
};

/// A club's row: its place or medal, crest, name, score and change of place. A tap selects the club.
class ClubLeaderboardListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// `rankSprite` may be null.
    void SetData(const ClubLeaderboardListItemData& data, const Ref<Sprite>& rankSprite);
    void SetBackgroundColor(Color color);
    /// The row of the club whose details show takes no tap: it would load them again and show nothing new.
    void TakeTaps(bool takes);
    void Shutdown() override;

    const ClubLeaderboardListItemData& Data() const { return _data; }

private:
    void Tapped();

    Ref<SingleAssetRegistry> _singleAssetRegistry;
    ClubLeaderboardListItemData _data;
    Ref<DispatchSystem> _dispatch;

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<RawImage>, _avatar);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Label>, _rankLabel);
    SERIALIZED(Ref<SceneObject>, _rankDeltaParent);
    SERIALIZED(Ref<Label>, _rankDeltaLabel);
    SERIALIZED(Ref<SceneObject>, _rankDeltaPositiveArrow);
    SERIALIZED(Ref<SceneObject>, _rankDeltaNegativeArrow);
    SERIALIZED(Ref<Image>, _bg);
    SERIALIZED(Color, _evenBgColor, Color::White());
    SERIALIZED(Color, _oddBgColor, Color::White());
    SERIALIZED(Ref<Label>, _scoreLabel);
    SERIALIZED(Ref<Image>, _rankImage);
};

}  // namespace Taviolo
