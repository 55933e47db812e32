// What a player types in a field of the social area's tabs and has not sent waits there when they come back:
// after a change of tab and after a trip home, each field with its own text.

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

INSTANTIATE_TEST_SUITE_P(Each, TypedFields, testing::ValuesIn(TYPED_FIELDS),
                         [](const testing::TestParamInfo<TypedField>& info) { return info.param.Name; });

}  // namespace
}  // namespace Taviolo
