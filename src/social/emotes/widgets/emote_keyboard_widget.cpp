/*
 * Shows a list of emotes behind a toggle and dispatches a send action for the one that is tapped,
 * unless emotes are muted. The list asks BindCell for its cells' content by index, and a tapped
 * cell calls EmoteClicked with its id. Initialize comes before LoadEmotes, as it gives the list
 * its cell callbacks.
 */
#include "social/emotes/widgets/emote_keyboard_widget.h"

#include "engine/ui/toggle.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/localization/localization_manager.h"
#include "framework/views/widget_dependency_container.h"
#include "home/model/alert_text_actions.h"
#include "social/emotes/widgets/emote_list_item.h"

namespace Taviolo {

REGISTER_TYPE(EmoteKeyboardWidget);

void EmoteKeyboardWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies, bool isMuted) {
    _dependencies = dependencies;
    _emotesScrollRect->Initialize<EmoteListItem>({this, &EmoteKeyboardWidget::BindCell},
                                                 {this, &EmoteKeyboardWidget::InitializeCell});
    _keyboardToggle->ValueChanged.Add({this, &EmoteKeyboardWidget::ToggleKeyboard});
    _keyboardToggle->SetIsOn(false);
    // Called directly as well, so that the list is closed even if the toggle was already off and
    // raised no change.
    ToggleKeyboard(false);
    // Without the optional toggle the passed state has no effect, and IsMuted answers false.
    if (_muteToggle) {
        _muteToggle->SetIsOn(isMuted);
    }
}

void EmoteKeyboardWidget::InitializeCell(const Ref<EmoteListItem>& cell) {
    cell->Initialize(_dependencies, {this, &EmoteKeyboardWidget::EmoteClicked});
}

void EmoteKeyboardWidget::BindCell(const Ref<EmoteListItem>& cell, int index) {
    // The sign is checked before the cast, which would turn -1 into a huge index. A null entry
    // empties the cell.
    cell->SetData(index >= 0 && static_cast<size_t>(index) < _emotes.size() ? _emotes[index] : nullptr);
}

void EmoteKeyboardWidget::LoadEmotes(std::vector<const Gamedata::InventoryItem*> emotes) {
    // Stored before the count is set, so that cells bound from then on read the new emotes.
    _emotes = std::move(emotes);
    _emotesScrollRect->SetDataCount(static_cast<int>(_emotes.size()), true);
}

bool EmoteKeyboardWidget::IsMuted() const {
    return _muteToggle && _muteToggle->IsOn();
}

void EmoteKeyboardWidget::EmoteClicked(uint64_t emoteId) {
    // Shutdown clears the dependencies, so a click that arrives after it is ignored.
    if (!_dependencies) {
        return;
    }
    // A muted tap brings up the alert and leaves the keyboard open.
    if (IsMuted()) {
        _dependencies->DispatchSystem()->Dispatch(
            DAlertTextAction{_dependencies->LocManager()->Localize("EMOTE_MUTED_ALERT")});
        return;
    }
    _dependencies->DispatchSystem()->Dispatch(DSendEmoteAction{emoteId});
    // Switching the toggle off closes the list through its change event.
    _keyboardToggle->SetIsOn(false);
}

void EmoteKeyboardWidget::ToggleKeyboard(bool isOn) {
    // The toggle that opens the keyboard stands inside it, so what opens and closes is the emotes' list.
    _emotesScrollRect->GetSceneObject()->SetActive(isOn);
    if (_keyboardToggle->CheckMark()) {
        _keyboardToggle->CheckMark()->GetSceneObject()->SetActive(isOn);
    }
}

void EmoteKeyboardWidget::Shutdown() {
    _keyboardToggle->ValueChanged.RemoveAllOf(this);
    _emotes.clear();
    _emotesScrollRect->Shutdown();
    _dependencies = nullptr;
}

}  // namespace Taviolo
