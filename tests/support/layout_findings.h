#pragma once

#include <set>
#include <string>
#include <string_view>

namespace Taviolo {

/// The shapes at which a layout case lays each screen out, in the order that `Journey::AtEveryShape` takes.
inline constexpr std::string_view LAYOUT_SHAPES[] = {"16x9", "20x9", "4x3"};

/// Whether the layout check found this: one of `findings`, each "KIND: SCREEN at SHAPE: ONE | OTHER", of the
/// kind, on the screen (on any, where `screen` is empty) at the shape, and naming `part` in either element
/// (any, where it is empty).
bool IsFound(const std::set<std::string>& findings, std::string_view kind, std::string_view screen,
             std::string_view shape, std::string_view part = {});

/// Fails at each shape at which the check did not find this, printing all that it found.
void ExpectFoundAtEveryShape(const std::set<std::string>& findings, std::string_view kind,
                             std::string_view screen, std::string_view part = {});

}  // namespace Taviolo
