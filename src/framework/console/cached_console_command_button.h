#pragma once

#include "framework/console/console_actions.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"

namespace Engine {
class Button;
}

namespace Tessark::UI {
class InputLabel;
class Label;
class WidgetDependencyContainer;
}  // namespace Tessark::UI

namespace Tessark {

class DispatchSystem;
class SharedPrefs;

/// Keeps the backquote, which is the customary key to open a console, out of an input line.
void RefuseBackquote(UI::InputLabel& input);

/// One slot of the console's cached commands: a button for the command that it holds, or else a line to type
/// one in.
class CachedConsoleCommandButton final : public UI::WrappedScrollRectListItem {
public:
    /// The device preference that holds a slot's command.
    static std::string PrefsKey(int slot);

    void Initialize(const Ref<UI::WidgetDependencyContainer>& dependencies);
    void Shutdown() override;
    /// Shows what its slot holds now.
    void SetData();

private:
    void SelectClicked();
    void DeleteClicked();
    void CommandEntered(const std::string& command);
    void Send(DConsoleCachedCommandAction::Operation op, std::string command = {});

    Ref<DispatchSystem> _dispatchSystem;
    Ref<SharedPrefs> _sharedPrefs;
    SERIALIZED(Ref<UI::Label>, _commandLabel);
    SERIALIZED(Ref<Button>, _selectButton);
    SERIALIZED(Ref<UI::InputLabel>, _inputField);
    SERIALIZED(Ref<Button>, _deleteButton);
};

}  // namespace Tessark
