/*
 * Maps a club war team to one of the palette's three team colours, and gives a clear colour for
 * every other value of the enum.
 */
#include "app/kit/widgets/ui_color_palette.h"

namespace Taviolo {

REGISTER_TYPE(UiColorPalette);

Color UiColorPalette::GetColorForClubWarTeam(Gamedata::ClubWarTeam team) const {
    switch (team) {
        case Gamedata::ClubWarTeam::TeamA:
            return ClubWarTeamAColor;
        case Gamedata::ClubWarTeam::TeamB:
            return ClubWarTeamBColor;
        case Gamedata::ClubWarTeam::TeamC:
            return ClubWarTeamCColor;
        default:
            return Color::Clear();
    }
}

}  // namespace Taviolo
