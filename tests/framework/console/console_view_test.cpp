/*
 * Drives the developer console view through simulated taps, typing and key presses, then checks
 * its labels, its panels and the actions it sends out. The fixture loads the view from its XML
 * template, and the tests reach its widgets through Fields(). Commands and cached slots leave the
 * view as dispatched actions, which a test records or handles itself, so what a real handler would
 * do, such as writing a preference, the test does by hand. Time moves on when a test steps or
 * settles, so some checks wait for that.
 */
#include "framework/console/console_view.h"

#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/ui/button.h"
#include "framework/console/cached_console_command_button.h"
#include "framework/controls/input_label.h"
#include "framework/controls/label_button.h"
#include "framework/controls/label_toggle.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/prefs/account_prefs.h"
#include "support/framework/screen_fixture.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using Operation = DConsoleCachedCommandAction::Operation;

// An id provider with no id to give; with it bound, the first test expects the player label to
// read "no player".
class NoPlayer final : public Object, public IPlayerIdProvider {
    std::string PlayerId() const override { return {}; }
};

class Console : public ScreenFixture {
protected:
    // The bindings and the template are in place before the view is loaded. Settle() ends the
    // constructor because the tests use _console straight away, and it is the load callback that
    // fills it.
    Console() {
        _container->Bind<IPlayerIdProvider, NoPlayer>();
        _container->Bind<SharedPrefs>();
        AddViewTemplate("ConsoleView",
                        Files::Read(TAVIOLO_SOURCE_DIR "/content/views/developer/ConsoleView.xml"));
        Get<ViewController>()->Load<ConsoleView>(
            {Unowned, [this](Ref<ConsoleView> view) { _console = view; }});
        Settle();
    }

    ConsoleView::SerializedFields& Fields() const { return _console->Fields(); }

    // Filled by the load callback. A test that checks what a release destroys must null it, or the
    // fixture's own reference stays behind.
    Ref<ConsoleView> _console;
};

TEST_F(Console, KeepsTheNewestEntriesAndOpensTheOneWhoseLinkIsTapped) {
    EXPECT_EQ(Fields().PlayerIdLabel->Text(), "no player");
    for (int id = 1; id <= 41; ++id) {
        _console->LogToConsole(
            {Format("<link={0}>line {0}</link>", id), Format("line {0}", id), "in Main", id});
    }
    EXPECT_THAT(Fields().ConsoleOutputLabel->PlainText(), testing::StartsWith("line 2\n"));
    EXPECT_NEAR(Fields().ConsoleOutputScrollView->VerticalNormalizedPosition(), 0, 1e-3);

    // The 0 is the position of the link in the label, not its id: the first link left belongs to
    // entry 2, whose plain text and stack trace are then joined by a line break.
    Dispatch(DTextLinkInputAction{Fields().ConsoleOutputLabel, 0});
    EXPECT_EQ(Fields().StackTraceLabel->Text(), "line 2\nin Main");
    // The same button closes one layer at a time: first the stack trace, with the console still
    // showing, and at the end of the test the console itself.
    _user.Tap(Fields().CloseButton);
    EXPECT_FALSE(Fields().StackTraceContainer->IsActiveSelf());
    EXPECT_TRUE(_console->IsShowing());

    for (int tap = 0; tap < 3; ++tap) {
        _user.Tap(Fields().IncreaseFontSizeButton);
    }
    EXPECT_EQ(Fields().ConsoleOutputLabel->FontSize(), ConsoleView::MAX_FONT_SIZE);
    _user.Tap(Fields().CloseButton);
    EXPECT_FALSE(_console->IsShowing());
}

// Enter submits and keeps the focus in the field. The button then submits again with nothing typed
// in between, so two actions are recorded, in that order.
TEST_F(Console, SubmitsWhatIsTypedWithoutBackquotes) {
    const auto sent = Record<DConsoleViewAction>();
    _user.Type(Fields().InputField, "`give gold");
    _user.PressKey(Key::Enter);
    EXPECT_TRUE(Fields().InputField->IsFocused());
    _user.Tap(Fields().InputFieldEnterButton);
    const auto submitted = DConsoleViewAction::Type::CommandSubmitted;
    EXPECT_THAT(sent->Actions, ElementsAre(FieldsAre(submitted, "give gold"), FieldsAre(submitted, "")));
}

class ThrowingCommands final : public Object, public Handles<DConsoleViewAction> {
public:
    void HandleDispatchAction(DConsoleViewAction action) override {
        // Recorded before the throw, so that "fail" appears in Seen too.
        Seen.push_back(action.Command);
        if (action.Command == "fail") {
            throw std::runtime_error("the command failed");
        }
    }
    std::vector<std::string> Seen;
};

// A line far longer than any command, and a command whose handler throws, leave the console as it was: the
// line goes out whole but for its backquotes, and the next command goes out too.
TEST_F(Console, ALineOfAnyLengthAndACommandThatThrowsLeaveItWorking) {
    const auto commands = New<ThrowingCommands>();
    Get<DispatchSystem>()->Register(commands.Get());
    // 100,000 characters with one turned into a backquote leave 99,999 once it is stripped.
    std::string longLine(100'000, 'x');
    longLine[50'000] = '`';
    _user.Type(Fields().InputField, longLine);
    _user.PressKey(Key::Enter);
    ASSERT_EQ(commands->Seen.size(), 1u);
    EXPECT_EQ(commands->Seen[0], std::string(99'999, 'x'));
    EXPECT_EQ(Fields().InputField->Text(), "");

    // Must match the text thrown by ThrowingCommands, and is set before the tap that sends the
    // command.
    _expectedException = "the command failed";
    _user.Type(Fields().InputField, "fail");
    _user.Tap(Fields().InputFieldEnterButton);
    _user.Type(Fields().InputField, "help");
    _user.Tap(Fields().InputFieldEnterButton);
    EXPECT_THAT(commands->Seen, ElementsAre(testing::SizeIs(99'999), "fail", "help"));
    EXPECT_EQ(Fields().InputField->Text(), "");
    EXPECT_TRUE(_console->IsShowing());
}

// The switch's getter reports true, so opening the list has to show it as on without running
// "sound"; the commands run after the taps alone.
TEST_F(Console, ASwitchRunsItsCommandOnlyWhenItIsFlipped) {
    std::vector<std::string> run;
    std::vector<Ref<ConsoleCommandButtonData>> commands{
        New<ConsoleCommandButtonData>("Win", "battle"),
        New<ConsoleCommandToggleData>("Sound", [] { return true; }, "sound")};
    for (const auto& command : commands) {
        command->RegisterCommand(
            {Unowned, [&](const std::string& parameters) { run.push_back(parameters); }});
    }
    _console->AddCommandButtons(commands);
    _user.Tap(Fields().ToggleCommandsButton);
    EXPECT_TRUE(run.empty());

    const Ref<LabelButton> button = Fields().CommandsRoot->GetComponentInChildren<LabelButton>();
    const Ref<LabelToggle> toggle = Fields().CommandsRoot->GetComponentInChildren<LabelToggle>();
    _user.Tap(button);
    _user.Tap(toggle);
    EXPECT_THAT(run, ElementsAre("battle", "sound"));

    // Shutting the console down destroys what it made, and lets go of the commands' data.
    const Weak<ConsoleCommandButtonData> data{commands[0]};
    // The test gives up its own references here and in _console below, so that the weak reference
    // tells whether the console still holds the data.
    commands.clear();
    Get<ViewController>()->Release(_console);
    _console = nullptr;
    Step();
    // Both references are const and were set above, so they turn false because their objects are
    // destroyed.
    EXPECT_FALSE(button);
    EXPECT_FALSE(toggle);
    EXPECT_FALSE(data.Lock());
}

TEST_F(Console, ACachedSlotShowsItsPreference) {
    const auto sent = Record<DConsoleCachedCommandAction>();
    _user.Tap(Fields().CachedCommandsOpenButton);
    const auto slot = Fields().CachedCommandButtonsScrollRect->GetItem(2);
    _user.Type(slot->GetComponentInChildren<InputLabel>(), "win");
    // The recorder stores the Set action but writes no preference, so the test does it, before
    // Enter makes the slot look. The key ends in the slot's index, here 2.
    Get<SharedPrefs>()->SetString("CACHED_CONSOLE_COMMAND2", "win");
    _user.PressKey(Key::Enter);
    Step();

    // Looked up after the step, since an unfilled slot has no such button to find.
    const auto select = slot->GetComponentInChildren<LabelButton>();
    EXPECT_EQ(select->GetLabel()->Text(), "win");
    _user.Tap(select);
    EXPECT_FALSE(Fields().CachedCommandsPanel->IsActiveSelf());
    EXPECT_THAT(sent->Actions,
                ElementsAre(FieldsAre(Operation::Set, 2, "win"), FieldsAre(Operation::Selected, 2, "")));
}

// A slot that nothing fills asks for its command again, without the backquote typed into it; deleting a slot
// that is filled leaves it as the preferences hold it.
TEST_F(Console, ASlotThatNothingFillsStillAsksForItsCommand) {
    const auto sent = Record<DConsoleCachedCommandAction>();
    _user.Tap(Fields().CachedCommandsOpenButton);
    const auto slot = Fields().CachedCommandButtonsScrollRect->GetItem(0);
    const auto input = slot->GetComponentInChildren<InputLabel>();
    _user.Type(input, "`win");
    EXPECT_EQ(input->Text(), "win");
    _user.PressKey(Key::Enter);
    Step();
    EXPECT_TRUE(input->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(input->Text(), "");
    EXPECT_FALSE(slot->GetComponentInChildren<LabelButton>());

    Get<SharedPrefs>()->SetString("CACHED_CONSOLE_COMMAND0", "gold");
    // Makes the slot read the preference just written, without going through its input.
    Cast<CachedConsoleCommandButton>(slot)->SetData();
    // The row's last button deletes.
    _user.Tap(slot->GetComponentsInChildren<Button>().back());
    EXPECT_EQ(slot->GetComponentInChildren<LabelButton>()->GetLabel()->Text(), "gold")
        << "the handler of the delete, and not the slot, empties the preference";
    EXPECT_THAT(sent->Actions,
                ElementsAre(FieldsAre(Operation::Set, 0, "win"), FieldsAre(Operation::Delete, 0, "")));
}

// Ten taps up from the minimum end exactly at the maximum, so the steps are clamped at both ends.
TEST_F(Console, TheFontSizeStaysWithinItsBoundsWhateverTheClicks) {
    for (int tap = 0; tap < 10; ++tap) {
        _user.Tap(Fields().DecreaseFontSizeButton);
    }
    EXPECT_EQ(Fields().ConsoleOutputLabel->FontSize(), ConsoleView::MIN_FONT_SIZE);
    for (int tap = 0; tap < 10; ++tap) {
        _user.Tap(Fields().IncreaseFontSizeButton);
    }
    EXPECT_EQ(Fields().ConsoleOutputLabel->FontSize(), ConsoleView::MAX_FONT_SIZE);
}

}  // namespace
}  // namespace Taviolo
