#include <chrono>

#include "engine/core/strings.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/row_text_size.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle_group.h"
#include "support/engine/ui_fixture.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class UiControls : public UiFixture {
protected:
    template <class T>
    static void Record(Event<T>& event, std::vector<std::remove_cvref_t<T>>& values) {
        event.Add({Unowned, [&values](T value) { values.push_back(value); }});
    }

    /// A toggle of a row, 160 by 60 at `x`, whose name at 30 may shrink to 10 on one line.
    Ref<TextGraphic> AddChoice(const Ref<Component>& row, float x, std::string_view name) const {
        const Ref<Toggle> toggle = Add<Toggle, Graphic>({x, 0, 160, 60}, row);
        const Ref<TextGraphic> text = Add<TextGraphic, RowTextSize>({0, 0, 160, 60}, toggle);
        text->SetFontSize(30);
        text->SetMinFontSize(10);
        text->SetWrap(false);
        text->SetText(name);
        return text;
    }

    Ref<TextField> AddField() const {
        const Ref<TextField> field = Add<TextField, Graphic>({0, 0, 300, 60});
        field->SetTextComponent(Add<TextGraphic>({10, 0, 280, 60}, field));
        field->TextComponent()->SetAlignment(Alignment::MiddleLeft);
        field->SetPlaceholder(Add<TextGraphic>({10, 0, 280, 60}, field));
        return field;
    }
};

TEST_F(UiControls, AButtonInADisabledGroupLooksAndActsDisabled) {
    const Ref<CanvasGroup> group = Add<CanvasGroup>({0, 0, 500, 500});
    const Ref<Button> button = Add<Button, Graphic>({0, 0, 100, 100}, group);
    int clicks = 0;
    button->Clicked.Add({Unowned, [&] { ++clicks; }});

    group->SetInteractable(false);
    _user.LongPress(button, 0.2f);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->TargetGraphic()->Tint(), button->Colors().DisabledColor);

    group->SetInteractable(true);
    _user.LongPress(button, 0.2f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->TargetGraphic()->Tint(), button->Colors().PressedColor);
}

TEST_F(UiControls, AGroupKeepsOneToggleOn) {
    const Ref<ToggleGroup> group = Add<ToggleGroup>({0, 0, 500, 500});
    const Ref<Toggle> first = Add<Toggle, Graphic>({0, 0, 100, 100}, group);
    first->SetCheckMark(Add<Graphic>({0, 0, 50, 50}, first));
    first->SetGroup(group);
    const Ref<Toggle> second = Clone(first, group->GetTransform());
    second->GetRectTransform()->SetAnchoredPosition({300, 50});
    std::vector<bool> changes;
    Record(first->ValueChanged, changes);

    _user.Tap(first);
    _user.Tap(first);
    EXPECT_EQ(group->ActiveToggle(), first);

    _user.Tap(second);
    _user.Hold(0.2f);
    EXPECT_THAT(changes, ElementsAre(true, false));
    EXPECT_EQ(first->CheckMark()->TintAlpha(), 0);
    EXPECT_EQ(second->CheckMark()->TintAlpha(), 1);
}

// A long name shrinks to fit its box and the other names of its row take its size, as far as they were
// given; a shorter name lets them all grow back, a hidden choice counts for nothing, a name sized anew is
// measured from its new size, and another row keeps its own.
TEST_F(UiControls, TheNamesOfARowOfChoicesReadAtOneSize) {
    const Ref<RectTransform> row = AddRect({0, 0, 600, 60});
    const Ref<TextGraphic> info = AddChoice(row, 0, "Info");
    const Ref<TextGraphic> units = AddChoice(row, 200, "Units");
    const Ref<TextGraphic> spells = AddChoice(row, 400, "Incantations of the elders");
    const Ref<TextGraphic> other = AddChoice(AddRect({0, 100, 200, 60}), 0, "Rewards");
    const auto sizes = [&] {
        _runtime.Step();
        _runtime.Step();
        return std::vector{info->FontSize(), units->FontSize(), spells->FontSize()};
    };

    const std::vector<float> shrunk = sizes();
    EXPECT_LT(shrunk[2], 30.0f);
    EXPECT_GT(shrunk[2], 10.0f);
    EXPECT_THAT(shrunk, testing::Each(shrunk[2]));
    EXPECT_FLOAT_EQ(spells->CurrentLayout().FittedSize(), shrunk[2]) << "fits at its row's size unshrunk";
    EXPECT_FALSE(spells->CurrentLayout().IsOverflowing());
    EXPECT_EQ(other->FontSize(), 30.0f);

    spells->GetSceneObject()->GetTransform()->Parent()->GetSceneObject()->SetActive(false);
    EXPECT_THAT(sizes(), ElementsAre(30.0f, 30.0f, shrunk[2]));

    spells->GetSceneObject()->GetTransform()->Parent()->GetSceneObject()->SetActive(true);
    EXPECT_THAT(sizes(), testing::Each(shrunk[2]));
    spells->SetText("Spells");
    EXPECT_THAT(sizes(), testing::Each(30.0f));

    units->SetFontSize(24);
    EXPECT_THAT(sizes(), testing::Each(24.0f));
}

// A choice's words of another kind, as a switch's caption beside its Off and On, read at one size with the
// captions of its row alone: a long caption shrinks the others, and no name.
TEST_F(UiControls, TheCaptionsOfARowOfChoicesReadAtOneSizeApartFromTheirNames) {
    const Ref<RectTransform> row = AddRect({0, 0, 600, 60});
    std::vector<Ref<TextGraphic>> names;
    std::vector<Ref<TextGraphic>> captions;
    for (const auto& [x, words] :
         {std::pair{0.0f, "Music"}, std::pair{200.0f, "Friendly battles of the club"}}) {
        names.push_back(AddChoice(row, x, "Off"));
        const Ref<TextGraphic> caption =
            Add<TextGraphic, RowTextSize>({0, 0, 160, 60}, names.back()->GetTransform()->Parent());
        caption->SetFontSize(30);
        caption->SetMinFontSize(10);
        caption->SetWrap(false);
        caption->SetText(words);
        caption->GetComponent<RowTextSize>()->SetKind("caption");
        captions.push_back(caption);
    }
    _runtime.Step();
    _runtime.Step();
    EXPECT_LT(captions[1]->FontSize(), 30.0f);
    EXPECT_EQ(captions[0]->FontSize(), captions[1]->FontSize());
    EXPECT_EQ(names[0]->FontSize(), 30.0f);
    EXPECT_EQ(names[1]->FontSize(), 30.0f);
}

TEST_F(UiControls, ASliderFollowsThePointerAndTheKeysWithinItsLimits) {
    const Ref<Slider> slider = Add<Slider, Graphic>({100, 0, 400, 40});
    const Ref<RectTransform> fill = AddRect({}, slider);
    fill->Stretch();
    slider->SetFillRect(fill);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    Record(slider->ValueChanged, values);

    _user.TapAt({215, 20});
    EXPECT_TRUE(LiesAt(fill, {100, 0, 120, 40}));
    _user.PressKey(Key::LeftArrow);
    _user.Flick(slider, {900, 0}, 0);
    slider->SetValue(std::numeric_limits<float>::max());
    slider->SetMaxValue(4);
    EXPECT_THAT(values, ElementsAre(3, 2, 5, 10, 4));
}

TEST_F(UiControls, ADropdownOpensWhereThereIsRoomAndATapBesideItOnlyClosesIt) {
    const Ref<Dropdown> dropdown = Add<Dropdown, Graphic>({0, 0, 300, 60});
    const Ref<Button> other = Add<Button, Graphic>({800, 0, 100, 100});
    dropdown->SetCaption(Add<TextGraphic>({0, 0, 300, 60}, dropdown));
    dropdown->SetOptions({"Ash", "Birch", "Cedar"});
    std::vector<int> values;
    Record(dropdown->ValueChanged, values);

    _user.Tap(dropdown);
    EXPECT_FALSE(UiDriver::CanReach(other));
    const Ref<Transform> row = dropdown->OpenList()->GetTransform()->FindDescendant("Cedar");
    EXPECT_TRUE(LiesAt(row, {0, 60, 300, 60}));
    _user.Tap(row);
    EXPECT_EQ(dropdown->Caption()->Text(), "Cedar");

    _user.Tap(dropdown);
    _user.TapAt({850, 50});
    EXPECT_TRUE(UiDriver::CanReach(other));
    EXPECT_THAT(values, ElementsAre(2));
}

TEST_F(UiControls, AFieldFiltersAndLimitsWhatIsTypedAndSaysWhatItTurnedAway) {
    const struct {
        TextField::ContentType type;
        int limit;
        std::string typed, expected;
        std::u32string refused;
    } cases[] = {
        {TextField::ContentType::Standard, 0, "a\tb`<b>", "ab<b>", U"\t`"},
        // Pasted lines stay apart, by a space for each break of whichever kind, and are not turned away.
        {TextField::ContentType::Standard, 0, "one\r\ntwo\rthree\nfour", "one two three four", U""},
        // What the limit leaves out was not turned away by a filter.
        {TextField::ContentType::Standard, 4, "é😀😀x", "é😀", U""},
        // It cuts between whole characters: not between a letter and its accent, nor inside an emoji of a
        // skin tone, a family or a flag.
        {TextField::ContentType::Standard, 4, "cafe\u0301", "caf", U""},
        {TextField::ContentType::Standard, 5, "cafe\u0301!", "cafe\u0301", U""},
        {TextField::ContentType::Standard, 4, "a\U0001F44D\U0001F3FD", "a", U""},
        {TextField::ContentType::Standard, 6, "x\U0001F468\u200D\U0001F469\u200D\U0001F467", "x", U""},
        {TextField::ContentType::Standard, 3, "a\U0001F1EB\U0001F1F7", "a", U""},
        {TextField::ContentType::Standard, 2, "a\u2764\uFE0F", "a", U""},
        {TextField::ContentType::IntegerNumber, 0, "-1a-2.3", "-123", U"a-."},
        {TextField::ContentType::DecimalNumber, 0, "1.5.5", "1.55", U"."},
    };
    const Ref<TextField> field = AddField();
    field->ValidateInput = [](const std::string&, int, char32_t added) {
        return added == '`' ? U'\0' : added;
    };
    std::vector<std::u32string> refusals;
    Record(field->Refused, refusals);
    for (const auto& [type, limit, typed, expected, refused] : cases) {
        SCOPED_TRACE(typed);
        field->SetContentType(type);
        field->SetCharacterLimit(limit);
        refusals.clear();
        _user.Type(field, typed);
        EXPECT_EQ(field->TextComponent()->PlainText(), expected);
        // One typing, one word of what it turned away.
        EXPECT_EQ(refusals, refused.empty() ? std::vector<std::u32string>{} : std::vector{refused});
    }
}

TEST_F(UiControls, AFieldEditsByCharactersAndSubmitsToAListenerThatClearsIt) {
    const Ref<TextField> field = AddField();
    std::vector<std::string> submitted;
    field->Submitted.Add({field, [field] { field->SetText(""); }});
    Record(field->Submitted, submitted);

    _user.Type(field, "añob");
    EXPECT_FALSE(field->Placeholder()->IsEnabled());
    for (const Key key : {Key::LeftArrow, Key::LeftArrow, Key::Backspace, Key::Delete}) {
        _user.PressKey(key);
    }
    Input::Text("日");
    _user.PressKey(Key::Enter);

    EXPECT_THAT(submitted, ElementsAre("a日b"));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(field->Placeholder()->IsEnabled());
}

TEST_F(UiControls, TheCaretAndTheErasingKeysStepOverWholeCharacters) {
    // From the end: one Left, then the key; each text holds a character of several code points before "y".
    const struct {
        std::string typed;
        Key key;
        std::string expected;
    } cases[] = {
        {"x\U0001F1EB\U0001F1F7y", Key::Backspace, "xy"},
        {"x\U0001F44D\U0001F3FDy", Key::Backspace, "xy"},
        {"x\U0001F468\u200D\U0001F469\u200D\U0001F467y", Key::Backspace, "xy"},
        {"xe\u0301y", Key::Backspace, "xy"},
    };
    const Ref<TextField> field = AddField();
    for (const auto& [typed, key, expected] : cases) {
        SCOPED_TRACE(typed);
        _user.Type(field, typed);
        _user.PressKey(Key::LeftArrow);
        _user.PressKey(key);
        EXPECT_EQ(field->Text(), expected);
    }
    // Delete from after "x", and a letter typed after one Left from the end goes between whole characters.
    _user.Type(field, "x\U0001F44D\U0001F3FDy");
    _user.PressKey(Key::Home);
    _user.PressKey(Key::RightArrow);
    _user.PressKey(Key::Delete);
    EXPECT_EQ(field->Text(), "xy");
    _user.Type(field, "\U0001F44D\U0001F3FD\U0001F1EB\U0001F1F7");
    _user.PressKey(Key::LeftArrow);
    Input::Text("z");
    _runtime.Step();
    EXPECT_EQ(field->Text(), "\U0001F44D\U0001F3FDz\U0001F1EB\U0001F1F7");
}

TEST_F(UiControls, CtrlASelectsAllThatTheNextKeyReplacesOrErases) {
    const Ref<TextField> field = AddField();
    _user.Type(field, "old");
    _user.PressKey(Key::A);
    EXPECT_FALSE(field->HasSelection()) << "A alone is typed, not a command";
    Input::KeyDown(Key::LeftControl);
    _user.PressKey(Key::A);
    Input::KeyUp(Key::LeftControl);
    _runtime.Step();
    EXPECT_TRUE(field->HasSelection());
    Input::Text("new");
    _runtime.Step();
    EXPECT_EQ(field->Text(), "new");

    // A quick hand lets go of Ctrl in the frame in which A arrives: it is still Ctrl with A.
    _user.PressKey(Key::RightControl, Key::A);
    EXPECT_TRUE(field->HasSelection());
    _user.PressKey(Key::Backspace);
    EXPECT_EQ(field->Text(), "");
    EXPECT_FALSE(field->HasSelection());
}

TEST_F(UiControls, ShiftSelectsAndCtrlCopiesCutsAndPastesThroughTheClipboard) {
    const Ref<TextField> field = AddField();
    _user.Type(field, "marsh toad");
    Device::Clipboard().SetText("");

    // Nothing selected: a copy leaves the clipboard as it was.
    _user.PressKey(Key::LeftControl, Key::C);
    EXPECT_EQ(Device::Clipboard().Text(), "");

    // Shift with the arrows, Home and End moves the caret and keeps the selection's other end.
    for (int i = 0; i < 4; ++i) {
        _user.PressKey(Key::LeftShift, Key::LeftArrow);
    }
    _user.PressKey(Key::RightShift, Key::RightArrow);
    _user.PressKey(Key::LeftControl, Key::C);
    EXPECT_EQ(Device::Clipboard().Text(), "oad");
    EXPECT_EQ(field->Text(), "marsh toad");

    // An arrow without Shift lets go at the selection's side: what is typed goes there.
    _user.PressKey(Key::LeftArrow);
    EXPECT_FALSE(field->HasSelection());
    Input::Text("r");
    _runtime.Step();
    EXPECT_EQ(field->Text(), "marsh troad");

    _user.PressKey(Key::LeftShift, Key::Home);
    _user.PressKey(Key::RightControl, Key::X);
    EXPECT_EQ(Device::Clipboard().Text(), "marsh tr");
    EXPECT_EQ(field->Text(), "oad");

    // The window types the clipboard's text for Ctrl with V; over a selection it replaces it.
    _user.PressKey(Key::LeftShift, Key::End);
    Input::Text(Device::Clipboard().Text());
    _runtime.Step();
    EXPECT_EQ(field->Text(), "marsh tr");
    EXPECT_FALSE(field->HasSelection());
}

TEST_F(UiControls, AFieldKeepsItsCaretInViewAndSwallowsTheBackKeyOnce) {
    const Ref<TextField> field = AddField();
    _user.Type(field, "far more words than a narrow field can show at once");
    EXPECT_NEAR(field->TextComponent()->TextBounds().XMax(), 140, 5);

    for (const bool reachesTheGame : {false, true}) {
        Input::KeyDown(Key::Escape);
        Input::KeyUp(Key::Escape);
        _runtime.Step();
        EXPECT_EQ(Input::WasPressed(Key::Escape), reachesTheGame);
        _runtime.Step();
    }
    EXPECT_EQ(field->TextComponent()->Scroll(), Vector2{});
}

TEST_F(UiControls, AFieldTakesALongPasteAtOnce) {
    const Ref<TextField> field = AddField();
    // A field that checks each character is told where it goes, in UTF-16 units (checked while short).
    field->ValidateInput = [](const std::string& text, int caret, char32_t added) {
        return text.size() > 8 || caret == Strings::Utf16Length(text) ? added : U'\0';
    };
    _user.Type(field, "a😀");
    ASSERT_EQ(field->Text(), "a😀");
    std::string pasted;
    for (int i = 0; i < 100000; ++i) {
        pasted += "ab";
    }
    const auto start = std::chrono::steady_clock::now();
    Input::Text(pasted);
    _runtime.Step();
    // Counting the caret's place afresh for each character took minutes for this.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(field->Text(), "a😀" + pasted);
}

}  // namespace

}  // namespace Engine
