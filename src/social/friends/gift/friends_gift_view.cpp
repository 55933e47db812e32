/*
 * Shows the possible recipients of a gift in a scrolling list and turns a tap on a row's select
 * button into an action for the gift controller. The list gets its row callbacks once the view's
 * asset has loaded. SetData then stores the recipients and gives the list their number, and
 * BindRow fills a row from the stored copy by index.
 */
#include "social/friends/gift/friends_gift_view.h"

#include "app/kit/widgets/ui_color_palette.h"
#include "social/friends/gift/friends_gift_controller.h"

namespace Taviolo {

REGISTER_VIEW(FriendsGiftView);
REGISTER_TYPE(FriendGiftListItem);

void FriendGiftListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                    const Ref<UiColorPalette>& palette) {
    PlayerListItem::Initialize(dependencies, palette);
    _selectAFriendGiftButton->Clicked.Add({this, [this] {
                                               _dispatch->Dispatch(DFriendGiftListItemAction{
                                                   DFriendGiftListItemAction::Type::SelectFriend, this});
                                           }});
}

void FriendGiftListItem::Shutdown() {
    // The click handler captures this row, so it goes before the base class shuts down.
    _selectAFriendGiftButton->Clicked.Clear();
    PlayerListItem::Shutdown();
}

void FriendsGiftView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().FriendsScrollRect->Initialize<FriendGiftListItem>({this, &FriendsGiftView::BindRow},
                                                               {this, &FriendsGiftView::InitializeRow});
}

void FriendsGiftView::ViewShuttingDown() {
    Fields().FriendsScrollRect->Shutdown();
    APopupView::ViewShuttingDown();
}

void FriendsGiftView::InitializeRow(const Ref<FriendGiftListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().ColorPalette);
    row->ShowUtilityButton(false);
    // A recipient is chosen by the row's Select: the row itself opens nothing.
    row->TakeRowTaps(false);
}

void FriendsGiftView::BindRow(const Ref<FriendGiftListItem>& row, int index) {
    // With three recipients, indexes 0 to 2 are bound; -1 or 3 leaves the row as it is.
    if (index >= 0 && static_cast<size_t>(index) < _recipients.size()) {
        row->SetData(_recipients[index], index);
    }
}

void FriendsGiftView::SetData(const std::vector<Ref<PlayerListItemData>>& recipients) {
    // The copy is stored before the count is passed on, because BindRow reads from it for the
    // indexes the list asks for.
    _recipients = recipients;
    Fields().NoFriendsLabel->SetActive(_recipients.empty());
    Fields().FriendsScrollRect->SetDataCount(static_cast<int>(_recipients.size()), true);
}

}  // namespace Taviolo
