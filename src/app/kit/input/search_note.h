#pragma once

#include <string_view>

namespace Tessark {
class LocalizationManager;
namespace UI {
class Label;
}
}  // namespace Tessark

/// The line under a search's results when they hold no row. A search the server refused has found nothing
/// either, but saying that no one matched would send the player off to try other names; it says the search
/// failed instead, so that the same name is tried again.
namespace Taviolo::SearchNote {

/// Said of a search that the server refused.
inline constexpr std::string_view FAILED_KEY = "SEARCH_FAILED";

/// Shows the note: the search's own words for no match (`noneFoundKey`), or that the search failed.
void Show(Tessark::UI::Label& note, std::string_view noneFoundKey, bool failed,
          Tessark::LocalizationManager& localization);

}  // namespace Taviolo::SearchNote
