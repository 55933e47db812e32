#include "gamedata/server_enums.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/kit/widgets/ui_color_palette.h"
#include "gamedata/tables.h"

namespace Taviolo {
namespace {

using Gamedata::ClubWarTeam;
using Gamedata::DeepLinkLocation;

// A cast would read 257 as the first team of an 8-bit enumeration, and 65539 as the third place of a 16-bit
// one.
TEST(EnumFromServer, ANumberPastTheLastMemberIsNoMemberAtAll) {
    struct Case {
        uint64_t Number;
        ClubWarTeam Team;
    };
    for (const Case& test : {Case{0, ClubWarTeam::INVALID}, Case{1, ClubWarTeam::TeamA},
                             Case{3, ClubWarTeam::TeamC}, Case{4, ClubWarTeam::INVALID},
                             Case{257, ClubWarTeam::INVALID}, Case{UINT64_MAX, ClubWarTeam::INVALID}}) {
        EXPECT_EQ(EnumFromServer<ClubWarTeam>(test.Number), test.Team) << test.Number;
    }
    EXPECT_EQ(EnumFromServer<DeepLinkLocation>(3), DeepLinkLocation::Campaign);
    EXPECT_EQ(EnumFromServer<DeepLinkLocation>(65536 + 3), DeepLinkLocation::INVALID);
    // A signed number of the server below zero is none too; so is one past the members of an 8-bit kind.
    EXPECT_EQ(EnumFromServer<Gamedata::CombatPointType>(static_cast<uint64_t>(int32_t{-2})),
              Gamedata::CombatPointType::Invalid);
    EXPECT_EQ(EnumFromServer<Gamedata::CombatPointType>(static_cast<uint64_t>(int32_t{256 + 2})),
              Gamedata::CombatPointType::Invalid);

    const Ref<UiColorPalette> palette = New<UiColorPalette>();
    palette->ClubWarTeamAColor = Color(1, 0, 0);
    EXPECT_EQ(palette->GetColorForClubWarTeam(EnumFromServer<ClubWarTeam>(1)), Color(1, 0, 0));
    EXPECT_EQ(palette->GetColorForClubWarTeam(EnumFromServer<ClubWarTeam>(257)), Color::Clear());
}

}  // namespace
}  // namespace Taviolo
