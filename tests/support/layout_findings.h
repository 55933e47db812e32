#pragma once

#include <set>
#include <string>
#include <string_view>

namespace Taviolo {

/// The shapes at which a layout case lays each screen out, in the order that `Journey::AtEveryShape` takes.
inline constexpr std::string_view LAYOUT_SHAPES[] = {"16x9", "20x9", "4x3"};

/// A shape of screen: its name, as a finding gives it, its width to its height, and whether it is a window
/// that a desktop player makes rather than a phone's.
struct ScreenShape {
    std::string_view Name;
    int Wide = 0;
    int High = 0;
    bool IsDesktops = false;
};
/// The phone's shapes, as `LAYOUT_SHAPES` names them, then a desktop's window wider than 20:9, as 2560 by
/// 1080 and a double-wide monitor's 32:9, and one narrower than 4:3, as 1280 by 1024.
inline constexpr ScreenShape SCREEN_SHAPES[] = {{"16x9", 16, 9},       {"20x9", 20, 9},
                                                {"4x3", 4, 3},         {"64x27", 64, 27, true},
                                                {"32x9", 32, 9, true}, {"5x4", 5, 4, true}};

/// Whether the layout check found this: one of `findings`, each "KIND: SCREEN at SHAPE: ONE | OTHER", of the
/// kind, on the screen (on any, where `screen` is empty) at the shape, and naming `part` in either element
/// (any, where it is empty).
bool IsFound(const std::set<std::string>& findings, std::string_view kind, std::string_view screen,
             std::string_view shape, std::string_view part = {});

/// Fails at each shape at which the check did not find this, printing all that it found.
void ExpectFoundAtEveryShape(const std::set<std::string>& findings, std::string_view kind,
                             std::string_view screen, std::string_view part = {});

}  // namespace Taviolo
