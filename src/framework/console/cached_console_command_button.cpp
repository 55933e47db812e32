/*
 * Shows one slot of cached commands from the device preferences and turns its clicks and input
 * into dispatched actions. The slot does not write the preference itself: it sends the action,
 * then reads the preference again through `SetData`. `Initialize` must come first, as it supplies
 * both the dispatcher and the preferences.
 */
#include "framework/console/cached_console_command_button.h"

#include "engine/ui/button.h"
#include "framework/controls/input_label.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/util/engine_util.h"
#include "framework/views/widget_dependency_container.h"

namespace Tessark {

using Operation = DConsoleCachedCommandAction::Operation;

REGISTER_TYPE(CachedConsoleCommandButton);

void RefuseBackquote(UI::InputLabel& input) {
    input.ValidateInput = [](const std::string&, int, char32_t added) {
        // The zero character stands for no character, so a typed backquote is dropped and anything
        // else passes unchanged.
        return added == U'`' ? U'\0' : added;
    };
}

std::string CachedConsoleCommandButton::PrefsKey(int slot) {
    // Slot 3 is kept under `CACHED_CONSOLE_COMMAND3`. Changing this form would lose the commands
    // already stored on devices.
    return "CACHED_CONSOLE_COMMAND" + std::to_string(slot);
}

void CachedConsoleCommandButton::Initialize(const Ref<UI::WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
    _sharedPrefs = dependencies->Resolve<SharedPrefs>();
    _selectButton->Clicked.Add({this, &CachedConsoleCommandButton::SelectClicked});
    _deleteButton->Clicked.Add({this, &CachedConsoleCommandButton::DeleteClicked});
    _inputField->Submitted.Add({this, &CachedConsoleCommandButton::CommandEntered});
    RefuseBackquote(*_inputField);
}

void CachedConsoleCommandButton::Shutdown() {
    _selectButton->Clicked.Clear();
    _deleteButton->Clicked.Clear();
    _inputField->Submitted.Clear();
    _dispatchSystem = nullptr;
    _sharedPrefs = nullptr;
}

void CachedConsoleCommandButton::SetData() {
    const std::string command = _sharedPrefs->GetString(PrefsKey(ListItemDataIndex()));
    _commandLabel->SetText(command);
    // The two are switched by opposite conditions, so exactly one of them is active.
    EngineUtil::SetActive(_selectButton, !command.empty());
    EngineUtil::SetActive(_inputField, command.empty());
    if (command.empty()) {
        _inputField->SetText("");
    }
}

void CachedConsoleCommandButton::SelectClicked() {
    Send(Operation::Selected);
}

void CachedConsoleCommandButton::DeleteClicked() {
    Send(Operation::Delete);
    // Relies on the action's handler having emptied the preference by the time `Send` returns;
    // otherwise the old command would be shown again.
    SetData();
}

void CachedConsoleCommandButton::CommandEntered(const std::string& command) {
    Send(Operation::Set, command);
    SetData();
}

void CachedConsoleCommandButton::Send(Operation op, std::string command) {
    _dispatchSystem->Dispatch(DConsoleCachedCommandAction{op, ListItemDataIndex(), std::move(command)});
}

}  // namespace Tessark
