/*
 * Runs the developer console's view: it keeps a limited log, draws it as one label with clickable
 * entries, and sends typed commands and screenshot requests out as dispatched actions. Command
 * buttons and toggles instead call the data they were made from. Log entries are collected while
 * the view is hidden too, and are drawn when it is next shown. `ViewAssetLoaded` hooks up the
 * controls that the other methods use, and `ViewShuttingDown` takes the registrations and the made
 * buttons down again.
 */
#include "framework/console/console_view.h"

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/device/application.h"
#include "engine/ui/size_fitter.h"
#include "framework/console/cached_console_command_button.h"
#include "framework/controls/input_label.h"
#include "framework/controls/label_button.h"
#include "framework/controls/label_toggle.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/prefs/account_prefs.h"
#include "framework/util/engine_util.h"

namespace Tessark {

class ConsoleViewComponent final : public UI::ViewComponent<ConsoleView> {
    bool UseFontMapping() const override { return false; }
};
REGISTER_TYPE(ConsoleViewComponent);

void ConsoleView::AddCommandButtons(const std::vector<Ref<ConsoleCommandButtonData>>& commands) {
    for (const Ref<ConsoleCommandButtonData>& data : commands) {
        // Toggles are tested for first, because toggle data is button data as well and would
        // otherwise become a plain button.
        if (const auto toggleData = Cast<ConsoleCommandToggleData>(data)) {
            AddCommandToggle(toggleData);
        } else {
            AddCommandButton(data);
        }
    }
}

void ConsoleView::LogToConsole(DConsoleText entry) {
    // Testing for equality is enough, as each call adds one entry and first drops the oldest at
    // the limit.
    if (std::ssize(_consoleOutput) == MAX_CONSOLE_STRINGS) {
        _consoleOutput.pop_front();
    }
    _consoleOutput.push_back(std::move(entry));
    UpdateOutputLabel();
}

void ConsoleView::ClearConsole() {
    _consoleOutput.clear();
    UpdateOutputLabel();
}

void ConsoleView::SelectInputField() {
    Fields().InputField->Focus();
}

void ConsoleView::ViewAssetLoaded() {
    using Slot = CachedConsoleCommandButton;
    HookControls();
    Fields().TextLinkInputHandler->Initialize(WidgetDependencies());
    Fields().CachedCommandButtonsScrollRect->Initialize<Slot>(
        [](const Ref<Slot>& slot, int) { slot->SetData(); },
        {this, [this](const Ref<Slot>& slot) { slot->Initialize(WidgetDependencies()); }},
        MAX_CACHED_COMMANDS);
    Fields().CommandsRoot->SetActive(false);
    // These two are only patterns for `AddCommandButton` and `AddCommandToggle` to clone, so they
    // stay hidden themselves.
    EngineUtil::SetActive(Fields().CommandButton, false);
    EngineUtil::SetActive(Fields().CommandToggle, false);
    // Registered last, so that an action does not arrive before the controls it would touch are
    // set up.
    _dispatchSystem->Register(this);
}

void ConsoleView::ViewShown() {
    AView::ViewShown();
    if (Application::IsEditor()) {
        SelectInputField();
    }
    // Catches up on what was logged while hidden, when `UpdateOutputLabel` returned without
    // drawing.
    UpdateOutputLabel();
    CloseStackTrace();
    const std::string playerId = _playerIdProvider->PlayerId();
    Fields().PlayerIdLabel->SetText(playerId.empty() ? "no player" : playerId);
}

void ConsoleView::ViewHidden() {
    AView::ViewHidden();
    Fields().CachedCommandsPanel->SetActive(false);
    Fields().CommandsRoot->SetActive(false);
}

// The made buttons hold their commands' data, which may outlive the console: they go now, and not only with
// the view's object.
void ConsoleView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    Fields().TextLinkInputHandler->Shutdown();
    Fields().CachedCommandButtonsScrollRect->Shutdown();
    // The list is emptied before the loop begins, so nothing called during the clean-up can come
    // upon a half-destroyed button in it.
    for (const Ref<UI::LabelButton>& button : std::exchange(_createdCommandButtons, {})) {
        if (button) {
            button->Clicked.Clear();
            button->GetSceneObject()->Destroy();
        }
    }
    for (const DCommandToggle& made : std::exchange(_createdCommandToggles, {})) {
        if (made.Toggle) {
            made.Toggle->ValueChanged.Clear();
            made.Toggle->GetSceneObject()->Destroy();
        }
    }
}

// The action counts the links of the label, and the entries' own ids outlast those that have been dropped.
void ConsoleView::HandleDispatchAction(UI::DTextLinkInputAction action) {
    // Other labels may send the same action, so only links of the output label count, and only an
    // index that the label still has.
    if (action.Label != Fields().ConsoleOutputLabel ||
        !IsValidIndex(action.Label->LinkIds(), action.LinkId)) {
        return;
    }
    // If the label's links carry the ids 40, 41 and 42, a click on link 1 looks for the entry with
    // id 41. Using the index on `_consoleOutput` directly would go wrong once old entries had been
    // dropped.
    const std::optional<int> linkId = Strings::Parse<int>(action.Label->LinkIds()[action.LinkId]);
    const DConsoleText* entry =
        Lists::FindOrNull(_consoleOutput, [&](const DConsoleText& text) { return text.LinkId == linkId; });
    // Null when the entry has left the log since; the click then does nothing.
    if (entry != nullptr) {
        ShowStackTrace(entry->LogLine + "\n" + entry->StackTrace);
    }
}

void ConsoleView::HandleDispatchAction(DConsoleCachedCommandAction action) {
    if (action.Op == DConsoleCachedCommandAction::Operation::Selected) {
        // The action comes from a slot in the panel, so the panel is open and toggling closes it.
        // Filling or emptying a slot leaves it open.
        ToggleCachedCommandsPanel();
    }
}

void ConsoleView::HandleDispatchAction(DConsoleCommandHelpAction action) {
    // Help texts share the overlay with stack traces, so either one replaces the other and both
    // close the same way.
    ShowStackTrace(action.HelpText);
}

void ConsoleView::HookControls() {
    const SerializedFields& fields = Fields();
    fields.CloseButton->Clicked.Add({this, &ConsoleView::CloseClicked});
    fields.InputField->Submitted.Add({this, &ConsoleView::CommandEntered});
    RefuseBackquote(*fields.InputField);
    fields.InputFieldEnterButton->Clicked.Add(
        {this, [this] { CommandEntered(Fields().InputField->Text()); }});
    fields.ClearButton->Clicked.Add({this, &ConsoleView::ClearConsole});
    fields.DecreaseFontSizeButton->Clicked.Add({this, [this] { ChangeFontSize(-FONT_SIZE_DELTA); }});
    fields.IncreaseFontSizeButton->Clicked.Add({this, [this] { ChangeFontSize(FONT_SIZE_DELTA); }});
    fields.ScreenshotButton->Clicked.Add({this, &ConsoleView::ScreenshotClicked});
    fields.CachedCommandsOpenButton->Clicked.Add({this, &ConsoleView::ToggleCachedCommandsPanel});
    fields.CachedCommandsCloseButton->Clicked.Add({this, &ConsoleView::ToggleCachedCommandsPanel});
    fields.StackTraceContainerCloseHandler->Clicked.Add({this, &ConsoleView::CloseStackTrace});
    fields.ToggleCommandsButton->Clicked.Add({this, &ConsoleView::ToggleCommandsRoot});
}

void ConsoleView::AddCommandButton(const Ref<ConsoleCommandButtonData>& data) {
    const Ref<UI::LabelButton> button = Clone(Fields().CommandButton, Fields().CommandsRoot->GetTransform());
    button->GetLabel()->SetText(data->Text);
    // Bound to the data and not to the view, so the click runs the command without passing through
    // the console.
    button->Clicked.Add({data, &ConsoleCommandButtonData::Execute});
    // The pattern was switched off in `ViewAssetLoaded`, so its clone has to be switched on.
    EngineUtil::SetActive(button, true);
    _createdCommandButtons.push_back(button);
}

void ConsoleView::AddCommandToggle(const Ref<ConsoleCommandToggleData>& data) {
    const Ref<UI::LabelToggle> toggle = Clone(Fields().CommandToggle, Fields().CommandsRoot->GetTransform());
    toggle->GetLabel()->SetText(data->Text);
    toggle->ValueChanged.Add({this, [data](bool isOn) {
                                  // `ToggleCommandsRoot` also sets the switch, to match the state.
                                  // Then both sides are equal and nothing runs; only a flip by
                                  // hand, say to on while the state is still off, executes the
                                  // command.
                                  if (data->IsOn() != isOn) {
                                      data->Execute();
                                  }
                              }});
    EngineUtil::SetActive(toggle, true);
    _createdCommandToggles.push_back({toggle, data});
}

void ConsoleView::UpdateOutputLabel() {
    if (!IsShowing()) {
        return;
    }
    // The text is built anew from all entries each time, which also removes the lines of dropped
    // ones.
    std::string output;
    for (const DConsoleText& entry : _consoleOutput) {
        output += entry.FormattedLogLine + "\n";
    }
    Fields().ConsoleOutputLabel->SetText(output);
    SnapToEnd();
}

void ConsoleView::SnapToEnd() {
    if (!Fields().ScrollLockToggle->IsOn()) {
        // The label must take its new height before the scroll position is set, or the position
        // would be worked out from the old height and miss the newest lines.
        Fields().ConsoleOutputLabelContentSizeFitter->SetLayout(Axis::Vertical);
        Fields().ConsoleOutputScrollView->SetNormalizedPosition(Vector2::Zero());
    }
}

void ConsoleView::ShowStackTrace(const std::string& text) {
    Fields().StackTraceLabel->SetText(text);
    Fields().StackTraceContainer->SetActive(true);
}

void ConsoleView::CloseStackTrace() {
    Fields().StackTraceContainer->SetActive(false);
}

// Serves both the input line and its enter button, so the two behave alike.
void ConsoleView::CommandEntered(std::string command) {
    _dispatchSystem->Dispatch(
        DConsoleViewAction{DConsoleViewAction::Type::CommandSubmitted, std::move(command)});
    // The command may have released the console.
    if (HasFields()) {
        Fields().InputField->SetText("");
        SelectInputField();
    }
}

// With the overlay open, the first click closes only that, and a second one hides the console.
void ConsoleView::CloseClicked() {
    if (Fields().StackTraceContainer->IsActiveSelf()) {
        CloseStackTrace();
    } else {
        Show(false);
    }
}

void ConsoleView::ScreenshotClicked() {
    _dispatchSystem->Dispatch(DConsoleViewAction{DConsoleViewAction::Type::Screenshot});
}

void ConsoleView::ChangeFontSize(float delta) {
    UI::Label& label = *Fields().ConsoleOutputLabel;
    // Only the limit in the direction of the change is tested, so at the largest size the text can
    // still be made smaller, and the other way round.
    if (delta < 0.0f ? label.FontSize() > MIN_FONT_SIZE : label.FontSize() < MAX_FONT_SIZE) {
        label.SetFontSize(label.FontSize() + delta);
    }
}

void ConsoleView::ToggleCachedCommandsPanel() {
    Fields().CachedCommandsPanel->SetActive(!Fields().CachedCommandsPanel->IsActiveSelf());
}

void ConsoleView::ToggleCommandsRoot() {
    const bool opens = !Fields().CommandsRoot->IsActiveSelf();
    // The states may have changed while the list was closed, so the switches are brought up to
    // date before they are seen. Closing needs no such step.
    if (opens) {
        for (const auto& [toggle, data] : _createdCommandToggles) {
            toggle->SetIsOn(data->IsOn());
        }
    }
    Fields().CommandsRoot->SetActive(opens);
}

}  // namespace Tessark
