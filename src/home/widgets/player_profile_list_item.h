/*
 * Declares a clickable profile row and a variant that shows a selection mark. The plain row sends
 * an action tagged with the owner it was given, and the selectable one compares that tag with its
 * own to tell its list's clicks from those of another. Each selectable row keeps its own copy of
 * the selected index, and the mark is worked out from it.
 */
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "home/widgets/player_avatar.h"
#include "proto/serverproto.h"

namespace Taviolo {

struct DPlayerProfileListItemAction;

/// A row of one simple profile: avatar with frame, name and club role. A click names the list that owns it.
class PlayerProfileListItem : public WrappedScrollRectListItem {
public:
    void Shutdown() override;
    virtual void Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                            const Ref<Object>& ownerIdentifier);
    virtual void SetData(const Message<Serverproto::PlayerProfileSimple>& player);

    const Ref<Object>& OwnerIdentifier() const { return _ownerIdentifier; }

protected:
    Ref<LocalizationManager> _lm;
    // Set by Initialize and null after Shutdown; the selectable row registers itself through it.
    Ref<DispatchSystem> _dispatch;

private:
    void Clicked();

    SERIALIZED(Ref<Button>, _listItemButton);
    SERIALIZED(Ref<PlayerAvatar>, _avatar);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Label>, _roleLabel);
    Message<Serverproto::PlayerProfileSimple> _player;
    // Compared by reference, so rows of one list must all be given the same object.
    Ref<Object> _ownerIdentifier;
};

/// The same row, marked when its list's selection is its data index.
class PlayerProfileSelectableListItem final : public PlayerProfileListItem,
                                              public Handles<DPlayerProfileListItemAction> {
public:
    void Shutdown() override;
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                    const Ref<Object>& ownerIdentifier) override;
    void SetData(const Message<Serverproto::PlayerProfileSimple>& player) override;

    // Worked out on each call from the row's current data index, so it stays right when the row is
    // given other data.
    bool IsMarked() const;

private:
    void HandleDispatchAction(DPlayerProfileListItemAction action) override;
    void RefreshMark();

    SERIALIZED(Ref<Image>, _selectedIcon);
    // -1 is no position in a list, so no row of data is marked before the first click arrives.
    int _selectedDataIndex = -1;
};

}  // namespace Taviolo
