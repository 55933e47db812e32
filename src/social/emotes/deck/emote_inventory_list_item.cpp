/*
 * Drives one emote cell, which SetEmote can fill again and again with another emote, mode or
 * index. Taps go out as actions that depend on the mode, while play and wiggle actions come in
 * through the dispatch system. Initialize must run before SetEmote, since it creates the canvas
 * group that shows or hides the cell and the wiggle tween that SetEmote rewinds. Shutdown undoes
 * the registrations.
 */
#include "social/emotes/deck/emote_inventory_list_item.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "framework/badges/badging_controller.h"
#include "framework/views/widget_dependency_container.h"
#include "social/emotes/widgets/emote_widget.h"

namespace Taviolo {

REGISTER_TYPE(EmoteInventoryListItem);

namespace {

constexpr float WIGGLE_DEGREES = 0.75f;
constexpr float WIGGLE_QUARTER_S = 0.075f;

}  // namespace

void EmoteInventoryListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _group = GetSceneObject()->GetOrAddComponent<CanvasGroup>();
    _dispatch = dependencies->DispatchSystem();
    _dispatch->Register(this);
    if (_badge) {
        _badgingController = dependencies->Resolve<ABadgingController>();
        _badgingController->RegisterBadge(_badge);
    }
    _emote->Initialize(dependencies);
    _emoteButton->Clicked.Add({this, &EmoteInventoryListItem::EmoteClicked});

    // One round turns to -0.75 degrees in 0.075 s, across to +0.75 in 0.15 s and back to 0 in
    // 0.075 s. The middle step covers twice the angle in twice the time, so the speed is even, and
    // the round ends where it began, so the loop does not jump.
    const Ref<Transform> transform = GetTransform();
    const Ref<TweenSequence> wiggle = Tweens::Sequence(this);
    wiggle
        ->Append(Tweens::LocalRotate(transform, Quaternion::Euler(0, 0, -WIGGLE_DEGREES), WIGGLE_QUARTER_S)
                     ->SetEase(Ease::Linear))
        ->Append(Tweens::LocalRotate(transform, Quaternion::Euler(0, 0, WIGGLE_DEGREES), 2 * WIGGLE_QUARTER_S)
                     ->SetEase(Ease::Linear))
        ->Append(Tweens::LocalRotate(transform, Quaternion::Euler(0, 0, 0), WIGGLE_QUARTER_S)
                     ->SetEase(Ease::Linear));
    wiggle->SetLoops(Tween::FOREVER);
    wiggle->Reusable();
    _wiggleSequence = wiggle;
}

void EmoteInventoryListItem::SetEmote(const Gamedata::InventoryItem* entry, bool owned, ButtonMode buttonMode,
                                      int32_t index, bool pickingSlot) {
    // A deck slot with no emote shows, as an empty card, only where it can take one: elsewhere its tap would
    // have nothing to play.
    SetShown(entry != nullptr || (buttonMode == ButtonMode::Equipped && pickingSlot));
    // A cell that was wiggling for its former content goes back to the start of the sequence,
    // where it stands straight.
    if (_wiggleSequence) {
        _wiggleSequence->Rewind();
    }
    _emote->Stop();
    _emoteOwned = owned;
    // Must be compared before the new mode is stored, or it would always be true.
    const bool sameMode = _buttonMode == buttonMode;
    _buttonMode = buttonMode;
    _dataIndex = index;
    const Ref<RawImage>& image = _emote->Image();
    const Color tint = owned ? _ownedColor : _notOwnedColor;
    // Only the colour changes; the image keeps the alpha it has now.
    image->SetColor(tint.WithAlpha(image->GetColor().a));

    // The same emote in the same mode keeps what is loaded. Ownership, index and tint may still
    // have changed, which is why they are set above this return.
    if (entry && entry->Id() == _emoteId && sameMode) {
        return;
    }
    // Stays 0 for an empty slot and for an item without emote data, and EmoteClicked takes 0 as
    // nothing to select.
    _emoteId = 0;
    if (entry && entry->SubData_as<Gamedata::EmoteSubData>()) {
        _emoteId = entry->Id();
        if (buttonMode == ButtonMode::Equipped) {
            _emote->LoadEmote(entry);
        } else {
            _emote->LoadIcon(entry);
        }
    } else if (!entry) {
        _emote->UnloadEmote();
    }
    if (_badge) {
        _badge->SetContext(_emoteId, index);
    }
}

/// A hidden cell keeps its place in the row, so that every deck slot stays where the player knows it.
void EmoteInventoryListItem::SetShown(bool shown) {
    _group->SetAlpha(shown ? 1.0f : 0.0f);
    // Alpha alone would leave an invisible cell that still takes taps.
    _group->SetInteractable(shown);
    _group->SetBlocksRaycasts(shown);
}

bool EmoteInventoryListItem::IsShown() const {
    // False as well before Initialize, when there is no canvas group yet.
    return _group && _group->Alpha() > 0.0f;
}

void EmoteInventoryListItem::EmoteClicked() {
    if (_buttonMode == ButtonMode::Selectable) {
        if (_emoteId != 0) {
            _dispatch->Dispatch(DEmoteInventoryItemSelectAction{_emote->Image(), _emoteOwned, _emoteId});
        }
        return;
    }
    // A deck slot reports its index and not its emote, so an empty one can answer a tap too while
    // a slot is being picked.
    _dispatch->Dispatch(DEmoteInventoryEquippedClickedAction{_dataIndex});
}

void EmoteInventoryListItem::HandleDispatchAction(DEmoteInventoryPlayAction action) {
    // The action reaches every registered cell, and the index picks the one that plays.
    if (action.DataIndex == _dataIndex) {
        _emote->Play(false);
    }
}

void EmoteInventoryListItem::HandleDispatchAction(DEmoteInventoryWiggleAction) {
    if (_wiggleSequence) {
        _wiggleSequence->Play();
    }
}

void EmoteInventoryListItem::TickUpdate() {
    _emote->TickUpdate();
}

void EmoteInventoryListItem::Shutdown() {
    // The wiggle loops forever and turns this cell's transform, so it has to be stopped here.
    KillTween(_wiggleSequence);
    if (_badge && _badgingController) {
        _badgingController->UnregisterBadge(_badge);
    }
    _emoteButton->Clicked.RemoveAllOf(this);
    _emote->Shutdown();
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
}

}  // namespace Taviolo
