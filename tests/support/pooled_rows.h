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

    /// Scrolls each such list to its far end with the far entries' pictures held on their way, and back to
    /// its start before they come, so that every row first bound there is bound to its own entry again while
    /// a picture of another entry is still coming for it; then lets the held pictures land, and tells each
    /// part whose picture is not its own entry's then: "View/List[3]/Path/To/Image: before => after". An
    /// entry with no picture must show none. The lists are left where they stood.
    std::vector<std::string> RowsThatShowALatePicture();

private:
    /// One list of the screen, and what its rows showed before any scroll.
    struct ListLook {
        std::string Name;
        Ref<WrappedScrollRect> List;
        int Count = 0;
        float Position = 0;
        std::map<int, std::map<std::string, std::string>> First;
        std::map<int, std::map<std::string, std::string>> Again;
    };
    std::vector<ListLook> PooledListsShowing(bool lookTwice);
    /// The parts of the rows whose look is not that of their entry's first look, where it held still.
    static void CompareRows(const ListLook& look,
                            const std::map<int, std::map<std::string, std::string>>& back, bool picturesOnly,
                            std::vector<std::string>& findings);

    static void LookAtPart(const Ref<Transform>& at, const std::string& path,
                           std::map<std::string, std::string>& parts);
    /// What each entry's row shows, by the entry's index, for the entries that have a row now.
    static std::map<int, std::map<std::string, std::string>> LookAtRows(const Ref<WrappedScrollRect>& list);
    void CheckList(const std::string& name, const Ref<WrappedScrollRect>& list,
                   std::vector<std::string>& findings);
};

}  // namespace Taviolo
