#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/screen_tour.h"

namespace Tessark::UI {
class WrappedScrollRect;
}

namespace Taviolo {

/// Scrolls each list of the screen that reuses its rows to its far end and back, as a player does, so that
/// the rows shown first are bound to other entries in between and then to their own again, and tells what a
/// row shows then that it did not show when it was first bound to its entry: a text, a picture, a colour,
/// or a part shown or hidden that an earlier entry left it. What changes by itself as time passes, as a
/// countdown, is told apart by a second look before the scroll.
class PooledRowsTour : public ScreenTour {
protected:
    /// Each such part on the screen now, as "View/List[3]/Path/To/Part: before => after". The lists are left
    /// where they stood.
    std::vector<std::string> RowsThatKeepAnotherEntry();

    /// What a player can tell of each active part of a row, by its path under the row; a picture that a row
    /// loads is named too.
    static std::map<std::string, std::string> LookAtRow(const Ref<Component>& row);

private:
    static void LookAtPart(const Ref<Transform>& at, const std::string& path,
                           std::map<std::string, std::string>& parts);
    /// What each entry's row shows, by the entry's index, for the entries that have a row now.
    static std::map<int, std::map<std::string, std::string>> LookAtRows(const Ref<WrappedScrollRect>& list);
    void CheckList(const std::string& name, const Ref<WrappedScrollRect>& list,
                   std::vector<std::string>& findings);
};

}  // namespace Taviolo
