/*
 * Stores unsent texts by key: Follow fills a field from the map and then records its changes.
 * Empty texts are not stored, so a cleared field and an unknown key look the same.
 */
#include "app/kit/input/kept_drafts.h"

#include "engine/ui/text_field.h"
#include "player/model/player_actions.h"

namespace Taviolo {

void KeptDrafts::Initialize() {
    _dispatchSystem->Register(this);
}

void KeptDrafts::Shutdown() {
    _dispatchSystem->Unregister(this);
}

void KeptDrafts::HandleDispatchAction(DPlayerChangeProcessedAction action) {
    if (action.AnotherAccountTookOver) {
        _texts.clear();
    }
}

void KeptDrafts::Follow(TextField& field, Object* owner, std::string key) {
    // Filled in silently and before the listener is added, so restoring a draft does not count as
    // typing.
    field.SetTextWithoutNotify(Kept(key));
    field.ValueChanged.Add(
        {owner, [drafts = Ref<KeptDrafts>(this), key](const std::string& text) { drafts->Keep(key, text); }});
}

void KeptDrafts::Keep(std::string_view key, std::string text) {
    if (text.empty()) {
        if (const auto kept = _texts.find(key); kept != _texts.end()) {
            _texts.erase(kept);
        }
        return;
    }
    _texts.insert_or_assign(std::string(key), std::move(text));
}

// The view points into the map: copy it before that key is kept again or the drafts are cleared.
std::string_view KeptDrafts::Kept(std::string_view key) const {
    const auto kept = _texts.find(key);
    return kept != _texts.end() ? std::string_view(kept->second) : std::string_view();
}

}  // namespace Taviolo
