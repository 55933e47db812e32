/*
 * Declares the list row that shows a club and keeps hold of it for taps and for callers that ask
 * which club it shows. Serialized widgets come with the row's asset, while services and the roster
 * limit are handed over in Initialize.
 */
#pragma once

#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

/// One club of the club list: its crest, name, members, invite policy, rank and level requirement.
class ClubListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, uint32_t maxClubSize);
    void Shutdown() override;
    /// `clubAvatar` may be null.
    void SetData(const Message<Serverproto::Club>& club, int rank, const Gamedata::InventoryItem* clubAvatar,
                 uint64_t playerLevel);
    void ShowMemberIndicator(bool showing);

    // The reference is to the row's own field, so its content changes with the next SetData.
    const Message<Serverproto::Club>& Club() const { return _club; }

private:
    void Clicked();

    Ref<DispatchSystem> _dispatchSystem;
    Ref<LocalizationManager> _lm;
    // Created for this row alone and unloaded in Shutdown; null afterwards, which makes SetData
    // skip loading crests.
    Ref<SingleAssetRegistry> _avatarRegistry;
    Message<Serverproto::Club> _club;
    // The second number of the size label, as in 12 of 50.
    uint32_t _maxClubSize = 0;
    Color _defaultRequiredLevelLabelColor;

    SERIALIZED(Ref<Button>, _listItemButton);
    SERIALIZED(Ref<Label>, _clubNameLabel);
    SERIALIZED(Ref<Label>, _clubSizeLabel);
    SERIALIZED(Ref<Label>, _clubInvitePolicyLabel);
    SERIALIZED(Ref<Label>, _rankLabel);
    SERIALIZED(Ref<Label>, _requiredLevelLabel);
    // Used while the player's level is below the club's requirement.
    SERIALIZED(Color, _underReqLevelLabelColor);
    SERIALIZED(Ref<RawImage>, _icon);
    SERIALIZED(Ref<SceneObject>, _memberIndicator);
};

}  // namespace Taviolo
