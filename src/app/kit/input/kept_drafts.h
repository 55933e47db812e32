#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/dispatch/dispatch_system.h"
#include "framework/tessark.h"

namespace Engine {
class TextField;
}

namespace Taviolo {

struct DPlayerChangeProcessedAction;

/// What the player has typed in a field and not sent, kept for as long as the app runs, so that it waits in
/// the field when they come back to its screen, through a change of tab as after a trip elsewhere, as on a
/// phone's messenger. Each field is named by a key of its own. What a player typed is theirs: another account
/// that takes the device over finds every field empty.
///
///     _drafts->Follow(*fields.SearchInput, this, "friends.search");
class KeptDrafts final : public Object, public Handles<DPlayerChangeProcessedAction> {
public:
    void Initialize();
    void Shutdown();

    /// Puts the field's kept text into it, and from now on keeps what is typed there, for as long as
    /// `owner` lives.
    void Follow(TextField& field, Object* owner, std::string key);
    /// Keeps a text that the screen put into the field itself, as a search brought back by a back.
    void Keep(std::string_view key, std::string text);
    /// Empty when nothing is kept.
    std::string_view Kept(std::string_view key) const;

private:
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;

    Inject<DispatchSystem> _dispatchSystem{this};
    std::map<std::string, std::string, std::less<>> _texts;
};

}  // namespace Taviolo
