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

// A line that the server composed names players and clubs in its parameters, as they wrote them: those go
// out hostile too, but not the player's own name nor a parameter that a club's news marks as a text key.
TEST(HostileForms, TheNamesInALineOfTheServersGoOutHostile) {
    OutsideTexts outside;
    ChatMessage post;
    post.set_message_type(SystemChatMessage);
    post.set_system_message_type(SocialOpenChallenge);
    SocialOpenChallengeMsg challenge;
    challenge.set_msg_loc_key("CHAT_OPEN_CHALLENGE_POST");
    challenge.add_params("Quillfeather");
    post.set_system_message_payload(challenge.SerializeAsString());
    ChatMessage news;
    news.set_message_type(SystemChatMessage);
    news.set_system_message_type(ClubSystemMessage);
    ClubAdminMsg club;
    club.set_msg_loc_key("CLUB_NEWS");
    for (const char* param : {"CLUB_ROLE_ELDER", "Sorrel", "Wanderer"}) {
        club.add_params(param);
    }
    club.add_local_param(LocalizeValid);
    club.add_local_param(LocalizeInvalid);
    news.set_system_message_payload(club.SerializeAsString());

    outside.Disguise(post, "Wanderer");
    outside.Disguise(news, "Wanderer");
    ASSERT_TRUE(challenge.ParseFromString(post.system_message_payload()));
    EXPECT_EQ(challenge.msg_loc_key(), "CHAT_OPEN_CHALLENGE_POST");
    EXPECT_EQ(outside.Given.at(challenge.params(0)), "Quillfeather");
    ASSERT_TRUE(club.ParseFromString(news.system_message_payload()));
    EXPECT_EQ(club.params(0), "CLUB_ROLE_ELDER") << "a text key";
    EXPECT_EQ(outside.Given.at(club.params(1)), "Sorrel");
    EXPECT_EQ(club.params(2), "Wanderer") << "the player's own name, past the marks";
}

TEST(HostileForms, TheSeedGivesEveryFormInTurn) {
    std::set<std::string> forms;
    for (uint64_t seed = 0; seed < 32; ++seed) {
        OutsideTexts outside{.IsOn = true, .Seed = seed};
        forms.insert(outside.Disguise("Brackenmoor"));
    }
    EXPECT_GE(forms.size(), 10u);
    EXPECT_TRUE(std::ranges::any_of(
        forms, [](const std::string& form) { return Strings::ContainsIgnoreCase(form, "</noparse>"); }));
    // A line break that would begin a line of the log of its own, or a second line of a label of one.
    EXPECT_TRUE(std::ranges::any_of(
        forms, [](const std::string& form) { return Strings::Contains(form, "Brackenmoor\nError: ["); }));
}

// In their longest forms, each text takes the whole length that its rules let a player write, the same for
// one original each time and told apart from another's, and a chat line of a player's too; a name is one
// word, as the name rules want it, and what comes back reads as it was.
TEST(LongestForms, OthersTextsGoOutAtTheirLongestAndComeBackAsTheyWere) {
    OutsideTexts outside{.IsOn = true, .Form = OutsideTexts::Forms::Longest};
    FilterClubsResponse clubs;
    Club& club = *clubs.add_clubs();
    club.set_name("Iron Acorn");
    club.mutable_settings()->set_description("Early birds.");
    ClubInvite invite;
    invite.set_club_name("Iron Acorn");
    invite.set_player_username("Wanderer");
    invite.set_sender_username("Quillfeather");
    ChatMessage said;
    said.set_message_type(UserChatMessage);
    said.set_player_username("Sallowmere");
    said.set_message("hello");
    ChatMessage emote;
    emote.set_message_type(UserChatMessage);
    emote.set_message("emote:wave");

    for (ProtoMessage* message : std::initializer_list<ProtoMessage*>{&clubs, &invite, &said, &emote}) {
        outside.Disguise(*message, "Wanderer");
    }
    EXPECT_EQ(club.name().size(), OutsideTexts::MAX_CLUB_NAME_LENGTH);
    EXPECT_TRUE(Strings::Contains(club.name(), " ")) << "a club's name in words";
    EXPECT_EQ(invite.club_name(), club.name()) << "one name takes one form";
    EXPECT_EQ(club.settings().description().size(), OutsideTexts::MAX_DESCRIPTION_LENGTH);
    EXPECT_EQ(said.message().size(), OutsideTexts::MAX_CHAT_LENGTH);
    EXPECT_EQ(emote.message(), "emote:wave") << "an emote is no text";
    for (const std::string& name : {invite.sender_username(), said.player_username()}) {
        EXPECT_EQ(name.size(), OutsideTexts::MAX_NAME_LENGTH);
        EXPECT_FALSE(Strings::Contains(name, " ")) << name;
    }
    EXPECT_NE(invite.sender_username(), said.player_username()) << "two players stay apart";
    std::set<std::string> forms;
    for (int player = 0; player < 300; ++player) {
        forms.insert(
            outside.Lengthen("Player" + std::to_string(player), OutsideTexts::MAX_NAME_LENGTH, false));
    }
    EXPECT_EQ(forms.size(), 300u) << "as do a board's worth of them";
    EXPECT_EQ(invite.player_username(), "Wanderer") << "the player's own name";

    FindClubsRequest search;
    search.set_name(club.name());
    outside.Undisguise(search);
    EXPECT_EQ(search.name(), "Iron Acorn");
}

}  // namespace
}  // namespace Taviolo::Sandbox
