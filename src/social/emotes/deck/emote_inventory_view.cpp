/*
 * Feeds a list of rows from one flat vector of emotes and switches between browsing and slot
 * picking. Picking cuts the list down to row 0, locks scrolling and moves the selected widget
 * aside; SetEmoteData undoes this, for new data and for a cancel alike. The mode flag also decides
 * what a tap on a deck cell means: play the emote, or ask for a deck change with the selected
 * widget's id.
 */
#include "social/emotes/deck/emote_inventory_view.h"

#include "social/emotes/deck/emote_inventory_selected_widget.h"
#include "social/emotes/deck/emote_row_list_item.h"
#include "social/emotes/model/emote_deck_rules.h"

namespace Taviolo {

REGISTER_VIEW(EmoteInventoryView);

namespace {

constexpr int ROW_SIZE = EmoteDeckRules::DECK_SIZE;

}  // namespace

void EmoteInventoryView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    fields.EmoteListScrollRect->Initialize<EmoteRowListItem>({this, &EmoteInventoryView::BindRow},
                                                             {this, &EmoteInventoryView::InitializeRow});
    fields.SelectedWidget->Initialize(WidgetDependencies());
    fields.CancelEquipButton->Clicked.Add({this, &EmoteInventoryView::CancelEquip});
    _dispatchSystem->Register(this);
}

void EmoteInventoryView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    SerializedFields& fields = Fields();
    // The list is shut down before the vector is cleared, since BindRow reads from it.
    fields.EmoteListScrollRect->Shutdown();
    fields.SelectedWidget->Shutdown();
    fields.CancelEquipButton->Clicked.RemoveAllOf(this);
    _emotes.clear();
    AStandardView::ViewShuttingDown();
}

/// One row more than the entries need, so that the grid never ends flush with the screen's edge.
void EmoteInventoryView::SetEmoteData(const Entries& emotes) {
    // Changed before the data count is set, because BindRow passes the flag on to the row it
    // binds.
    _equipSelectMode = false;
    _emotes = emotes;
    SerializedFields& fields = Fields();
    // Rounds up, then adds the spare row: 12 entries give 16 / 5 + 1 = 4 rows, and an empty list
    // still gives 1.
    const int rows = (static_cast<int>(_emotes.size()) + ROW_SIZE - 1) / ROW_SIZE + 1;
    fields.EmoteListScrollRect->SetDataCount(rows, true);
    fields.EmoteListScrollRect->SetVertical(true);
    fields.SelectedWidget->Hide();
    fields.HelpLabel->GetSceneObject()->SetActive(false);
}

void EmoteInventoryView::ConfigureViewForEquip() {
    _equipSelectMode = true;
    SerializedFields& fields = Fields();
    // The deck is row 0, so the list returns there before the other rows are taken away.
    fields.EmoteListScrollRect->GoToIndex(0);
    fields.EmoteListScrollRect->SetDataCount(1, true);
    fields.EmoteListScrollRect->SetVertical(false);
    fields.SelectedWidget->SetPositionForEquip(fields.EquipFlowSelectionPosition->Position());
    fields.HelpLabel->GetSceneObject()->SetActive(true);
    _dispatchSystem->Dispatch(DEmoteInventoryWiggleAction{});
}

void EmoteInventoryView::CancelEquip() {
    if (_equipSelectMode) {
        // Works on a copy, as SetEmoteData assigns its argument to this same member. It also
        // clears the flag, so a second cancel does nothing.
        SetEmoteData(Entries(_emotes));
    }
}

void EmoteInventoryView::TickUpdate() {
    Fields().EmoteListScrollRect->TickUpdate();
}

void EmoteInventoryView::HandleDispatchAction(DEmoteInventoryEquippedClickedAction action) {
    // Deck slots run from 0 to 4; this also drops the action's default index of -1.
    if (action.DataIndex < 0 || action.DataIndex >= ROW_SIZE) {
        return;
    }
    if (!_equipSelectMode) {
        _dispatchSystem->Dispatch(DEmoteInventoryPlayAction{action.DataIndex});
        return;
    }
    _dispatchSystem->Dispatch(
        DEmoteInventoryModifyDeckAction{action.DataIndex, Fields().SelectedWidget->SelectedId()});
}

void EmoteInventoryView::InitializeRow(const Ref<EmoteRowListItem>& row) {
    row->Initialize(WidgetDependencies());
}

void EmoteInventoryView::BindRow(const Ref<EmoteRowListItem>& row, int index) {
    // Row 2 starts at entry 10. Row 0 starts at entry 0, which is how the row knows that it is the
    // deck.
    row->SetRowData(_emotes, index * ROW_SIZE, _equipSelectMode);
}

}  // namespace Taviolo
