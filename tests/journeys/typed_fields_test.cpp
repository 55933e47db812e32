// What a player types in a field of the social area's tabs, or of the chat popup, and has not sent waits
// there when they come back: after a change of tab and after a trip home, each field with its own text.

#include "engine/ui/key.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/world.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

/// A field of a social tab, reached from home's Social button by a tap on its tab.
struct TypedField {
    const char* Name;
    const char* Tab;
    const char* View;
    const char* Field;
};

void PrintTo(const TypedField& field, std::ostream* out) {
    *out << field.Name;
}

const TypedField TYPED_FIELDS[] = {
    {"ClubSearch", "SocialTabView.ClubTab", "ClubListView", "ClubListView.SearchInput"},
    {"PlayerSearch", "SocialTabView.FriendsTab", "FriendsView", "FriendsView.SearchInput"},
    {"Chat", "SocialTabView.ChatTab", "ChatView", "ChatView.InputField"},
};

class TypedFields : public Journey, public testing::WithParamInterface<TypedField> {
protected:
    void OpenTab(const TypedField& field) {
        Tap(field.Tab);
        WaitForView(field.View);
        Settle();
    }
    /// Another tab than the field's, with a field of its own.
    const TypedField& Elsewhere(const TypedField& field) {
        return std::string_view(field.Name) == "Chat" ? TYPED_FIELDS[1] : TYPED_FIELDS[2];
    }
};

TEST_P(TypedFields, WhatWasTypedAndNotSentWaitsThroughAChangeOfTabAndATripHome) {
    const TypedField& field = GetParam();
    constexpr const char* TYPED = "Sil";
    SetLevel(8);
    StartAtHome();
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    OpenTab(field);
    TypeInto(field.Field, TYPED);

    // Another tab, and back by a tap on this one.
    const TypedField& other = Elsewhere(field);
    OpenTab(other);
    EXPECT_EQ(Text(other.Field), "") << "the other tab's field takes nothing of this one's";
    OpenTab(field);
    EXPECT_EQ(Text(field.Field), TYPED) << "after a change of tab";

    // Home, and the social area again.
    Tap("HudView.HomeButton");
    WaitForHome();
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    OpenTab(field);
    EXPECT_EQ(Text(field.Field), TYPED) << "after a trip home";

    // The other tab's field typed in too: each keeps its own.
    constexpr const char* OTHER_TYPED = "Fen";
    OpenTab(other);
    TypeInto(other.Field, OTHER_TYPED);
    OpenTab(field);
    EXPECT_EQ(Text(field.Field), TYPED);
    OpenTab(other);
    EXPECT_EQ(Text(other.Field), OTHER_TYPED);

    // Emptied, the field stays empty.
    OpenTab(field);
    TypeInto(field.Field, "");
    OpenTab(other);
    OpenTab(field);
    EXPECT_EQ(Text(field.Field), "");
}

// The chat popup over the arena's hub keeps what was typed in its channel when it is closed and opened again,
// and what the server refused to pass on; a message sent leaves nothing behind to be sent twice.
TEST_F(Journey, WhatWasTypedInTheChatPopupWaitsForItToOpenAgainUntilItIsSent) {
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_club_id("sandbox-club-1");
        world.Player().set_club_name("Lantern Keepers");
        world.Player().set_club_avatar_id(14101);
        world.Player().set_club_role(Serverproto::MEMBER_ROLE);
    });
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.PvpButton");
    WaitForView("PvpModeView");
    Settle();
    const auto open = [this] {
        Tap("PvpModeView.ChatPreviewIconWidget._button");
        WaitForView("ChatPopupView");
        Settle();
    };
    // The first back ends the typing, as it puts a phone's keyboard away; the next closes the popup.
    const auto close = [this] {
        PressBack();
        if (View("ChatPopupView")) {
            PressBack();
        }
        WaitUntilGone("ChatPopupView");
    };
    constexpr const char* INPUT = "ChatPopupView.InputField";
    open();
    TypeInto(INPUT, "Who is up for a duel");
    close();
    open();
    EXPECT_EQ(Text(INPUT), "Who is up for a duel");

    // Sent: gone.
    Tap(INPUT);
    User().PressKey(Key::Enter);
    WaitUntil([this] { return Text(INPUT).empty(); }, "the message to go");
    close();
    open();
    EXPECT_EQ(Text(INPUT), "");

    // Refused: it stays in the input to be sent again, and waits there too.
    TypeInto(INPUT, "Back soon");
    Server().Inject("send_message", Fault::Fail(Serverproto::Error));
    AllowErrors();
    User().PressKey(Key::Enter);
    Settle();
    ASSERT_EQ(Text(INPUT), "Back soon");
    close();
    open();
    EXPECT_EQ(Text(INPUT), "Back soon");
}

INSTANTIATE_TEST_SUITE_P(Each, TypedFields, testing::ValuesIn(TYPED_FIELDS),
                         [](const testing::TestParamInfo<TypedField>& info) { return info.param.Name; });

}  // namespace
}  // namespace Taviolo
