#pragma once

#include <vector>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "gamedata/tables.h"
#include "social/emotes/model/emote_actions.h"

namespace Taviolo {

class EmoteInventorySelectedWidget;
class EmoteRowListItem;

/// The emote tab of the collection: the deck in the first row, the other emotes below it in rows of five.
/// While the player picks the slot for a chosen emote only the deck row stays, and its cells wiggle.
class EmoteInventoryView final : public AStandardView, public Handles<DEmoteInventoryEquippedClickedAction> {
public:
    using Entries = std::vector<const Gamedata::InventoryItem*>;

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, EmoteListScrollRect);
        SERIALIZED(Ref<EmoteInventorySelectedWidget>, SelectedWidget);
        SERIALIZED(Ref<Transform>, EquipFlowSelectionPosition);
        SERIALIZED(Ref<Button>, CancelEquipButton);
        SERIALIZED(Ref<Label>, HelpLabel);
    };

    /// Leaves slot picking.
    void SetEmoteData(const Entries& emotes);
    void ConfigureViewForEquip();
    void CancelEquip();
    void TickUpdate();

    bool IsPickingSlot() const { return _equipSelectMode; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DEmoteInventoryEquippedClickedAction action) override;

    void InitializeRow(const Ref<EmoteRowListItem>& row);
    void BindRow(const Ref<EmoteRowListItem>& row, int index);

    Entries _emotes;
    bool _equipSelectMode = false;
};

}  // namespace Taviolo
