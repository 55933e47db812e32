#include "sandbox/core/outside_texts.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "engine/core/strings.h"

namespace Taviolo::Sandbox {
namespace {

TEST(HostileForms, OthersTextsGoOutHostileAndComeBackAsTheyWere) {
    OutsideTexts outside;
    FilterClubsResponse clubs;
    Club& club = *clubs.add_clubs();
    club.set_name("Iron Acorn");
    club.mutable_settings()->set_description("Early birds.");
    ClubInvite invite;
    invite.set_club_name("Iron Acorn");
    invite.set_player_username("Wanderer");
    invite.set_sender_username("Quillfeather");
    ChatMessage system;
    system.set_message_type(SystemChatMessage);
    system.set_player_username("CHAT_SENDER_REALM");
    ChatMessage said;
    said.set_message_type(UserChatMessage);
    said.set_player_username("Quillfeather");
    said.set_message("hello");

    for (ProtoMessage* message : std::initializer_list<ProtoMessage*>{&clubs, &invite, &system, &said}) {
        outside.Disguise(*message, "Wanderer");
    }
    EXPECT_NE(club.name(), "Iron Acorn");
    EXPECT_TRUE(Strings::Contains(club.name(), "Iron Acorn")) << "the name stays readable within";
    EXPECT_EQ(invite.club_name(), club.name()) << "one name takes one form";
    EXPECT_NE(club.settings().description(), "Early birds.");
    EXPECT_EQ(invite.sender_username(), said.player_username());
    EXPECT_EQ(invite.player_username(), "Wanderer") << "the player's own name";
    EXPECT_EQ(system.player_username(), "CHAT_SENDER_REALM") << "a text key";
    EXPECT_EQ(said.message(), "hello") << "a chat line keeps the chat's own rules";

    FindClubsRequest search;
    search.set_name(club.name());
    outside.Undisguise(search);
    EXPECT_EQ(search.name(), "Iron Acorn");
}

TEST(HostileForms, TheSeedGivesEveryFormInTurn) {
    std::set<std::string> forms;
    for (uint64_t seed = 0; seed < 32; ++seed) {
        OutsideTexts outside{.IsOn = true, .Seed = seed};
        forms.insert(outside.Disguise("Brackenmoor"));
    }
    EXPECT_GE(forms.size(), 9u);
    EXPECT_TRUE(std::ranges::any_of(
        forms, [](const std::string& form) { return Strings::ContainsIgnoreCase(form, "</noparse>"); }));
}

}  // namespace
}  // namespace Taviolo::Sandbox
