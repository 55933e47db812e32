#include <gmock/gmock.h>

#include "social/friends/widgets/invite_friends_widget.h"

namespace Taviolo {
namespace {

struct LinkCase {
    std::string_view BaseLink;
    InviteWidgetType Type;
    std::string_view Expected;
};

TEST(InviteLink, NamesTheInviterUnderItsKindsKeyAsOneParameterOfTheLink) {
    const LinkCase cases[] = {
        {"https://taviolo.example/invite", InviteWidgetType::FriendInvite,
         "https://taviolo.example/invite?invitedby=P1"},
        {"https://taviolo.example/invite", InviteWidgetType::BuddyInvite,
         "https://taviolo.example/invite?buddyinviteby=P1"},
        {"https://taviolo.example/invite?src=app", InviteWidgetType::FriendInvite,
         "https://taviolo.example/invite?src=app&invitedby=P1"},
    };
    for (const LinkCase& each : cases) {
        EXPECT_EQ(InviteFriendsWidget::LongLink(each.BaseLink, each.Type, "P1"), each.Expected)
            << each.BaseLink;
    }
}

}  // namespace
}  // namespace Taviolo
