#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// A text that someone else wrote (a player's name, a club's motto), made ready for a label that reads tags
/// or for an argument of a formatted text that does, so that it is shown as it was typed: its tags, an end
/// tag of the verbatim span among them, are drawn as characters. The game's own tags around it still apply.
std::string LiteralText(std::string_view text);

}  // namespace Engine
