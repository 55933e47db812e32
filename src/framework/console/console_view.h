/*
 * Declares a view that gets its work from two sides: its owner calls the public methods to add
 * commands, log, clear or select the input field, and the dispatcher delivers three action types
 * to the private handlers. Log entries are kept as data, apart from the label that displays them,
 * so the displayed text can be built again from the entries. The view also holds on to the command
 * controls it has created, and each toggle stays paired with its data. The lifecycle overrides are
 * private, so they are reached through the base class alone.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "framework/console/console_actions.h"
#include "framework/console/console_command_data.h"
#include "framework/controls/text_link_input_handler.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/views/view.h"

namespace Engine {
// The controls are only named here because the view holds them through Ref. Code that calls into
// one of them must include that control's own header.
class Button;
class ScrollView;
class SizeFitter;
class Toggle;
}  // namespace Engine

namespace Tessark::UI {
class InputLabel;
class LabelButton;
class LabelToggle;
class WrappedScrollRect;
}  // namespace Tessark::UI

namespace Tessark {

class IPlayerIdProvider;

/// The developer console: a log, a command line, command buttons and cached commands, above all other views.
/// It interprets nothing. A tool loads it, feeds it, and handles the actions that it sends.
class ConsoleView final
    : public UI::AView,
      public Handles<UI::DTextLinkInputAction, DConsoleCachedCommandAction, DConsoleCommandHelpAction> {
public:
    static constexpr int MAX_CONSOLE_STRINGS = 40;
    static constexpr float MIN_FONT_SIZE = 8.0f;
    static constexpr float MAX_FONT_SIZE = 18.0f;
    // From the smallest size to the largest are exactly five of these steps: 8, 10, 12, 14, 16,
    // 18. Keep the span a multiple of the step, or one end can't be reached from the other in
    // whole steps.
    static constexpr float FONT_SIZE_DELTA = 2.0f;
    static constexpr int MAX_CACHED_COMMANDS = 8;

    /// A log entry. A link in the formatted line whose id is `LinkId` opens the plain line and its stack
    /// trace.
    struct DConsoleText {
        std::string FormattedLogLine{};
        std::string LogLine{};
        std::string StackTrace{};
        int LinkId = 0;
    };

    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<Button>, CloseButton);
        SERIALIZED(Ref<UI::InputLabel>, InputField);
        SERIALIZED(Ref<Button>, InputFieldEnterButton);
        SERIALIZED(Ref<UI::Label>, ConsoleOutputLabel);
        SERIALIZED(Ref<SizeFitter>, ConsoleOutputLabelContentSizeFitter);
        SERIALIZED(Ref<ScrollView>, ConsoleOutputScrollView);
        SERIALIZED(Ref<Toggle>, ScrollLockToggle);
        SERIALIZED(Ref<Button>, ClearButton);
        SERIALIZED(Ref<Button>, DecreaseFontSizeButton);
        SERIALIZED(Ref<Button>, IncreaseFontSizeButton);
        SERIALIZED(Ref<Button>, ScreenshotButton);
        SERIALIZED(Ref<Button>, CachedCommandsOpenButton);
        SERIALIZED(Ref<Button>, CachedCommandsCloseButton);
        SERIALIZED(Ref<SceneObject>, CachedCommandsPanel);
        SERIALIZED(Ref<UI::WrappedScrollRect>, CachedCommandButtonsScrollRect);
        SERIALIZED(Ref<UI::TextLinkInputHandler>, TextLinkInputHandler);
        SERIALIZED(Ref<SceneObject>, StackTraceContainer);
        SERIALIZED(Ref<Button>, StackTraceContainerCloseHandler);
        SERIALIZED(Ref<UI::Label>, StackTraceLabel);
        SERIALIZED(Ref<UI::Label>, PlayerIdLabel);
        SERIALIZED(Ref<SceneObject>, CommandsRoot);
        SERIALIZED(Ref<Button>, ToggleCommandsButton);
        SERIALIZED(Ref<UI::LabelButton>, CommandButton);
        SERIALIZED(Ref<UI::LabelToggle>, CommandToggle);
    };

    UI::ViewDepth Depth() const override { return UI::ViewDepth::Debug; }
    bool CanTriggerContextualMessages() const override { return false; }
    bool OverridesContextualMessageInput() const override { return true; }

    void AddCommandButtons(const std::vector<Ref<ConsoleCommandButtonData>>& commands);
    /// Only the newest entries are kept.
    void LogToConsole(DConsoleText entry);
    void ClearConsole();
    void SelectInputField();

private:
    // Keeps a created toggle together with the data it stands for, so that either can be found
    // from the other without a lookup.
    struct DCommandToggle {
        Ref<UI::LabelToggle> Toggle;
        Ref<ConsoleCommandToggleData> Data;
    };

    void ViewAssetLoaded() override;
    void ViewShown() override;
    void ViewHidden() override;
    void ViewShuttingDown() override;

    // There is one overload for each action type in the Handles list of the class. A type added to
    // that list needs its own overload here.
    void HandleDispatchAction(UI::DTextLinkInputAction action) override;
    void HandleDispatchAction(DConsoleCachedCommandAction action) override;
    void HandleDispatchAction(DConsoleCommandHelpAction action) override;

    void HookControls();
    void AddCommandButton(const Ref<ConsoleCommandButtonData>& data);
    void AddCommandToggle(const Ref<ConsoleCommandToggleData>& data);
    void UpdateOutputLabel();
    void SnapToEnd();
    void ShowStackTrace(const std::string& text);
    void CloseStackTrace();

    void CommandEntered(std::string command);
    void CloseClicked();
    void ScreenshotClicked();
    void ChangeFontSize(float delta);
    void ToggleCachedCommandsPanel();
    void ToggleCommandsRoot();

    Inject<IPlayerIdProvider> _playerIdProvider{this};
    // A deque takes new entries at one end and lets old ones go at the other without moving those
    // between.
    std::deque<DConsoleText> _consoleOutput;
    std::vector<Ref<UI::LabelButton>> _createdCommandButtons;
    std::vector<DCommandToggle> _createdCommandToggles;
};

}  // namespace Tessark
