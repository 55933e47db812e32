#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Taviolo {

/// Which of the screens and popups that the game can show the layout cases reach. Each case of the layout
/// check leaves a record of its own in a folder that the whole run shares: that it ran, and the template of
/// each view that it judged. A run's records, read together, tell what no case reached, so that a screen
/// added without a case that lays it out shows at once.
class LayoutReach {
public:
    /// Every template under content/views of the sources in `sourceFolder`, by its name, as a view asks for
    /// it
    /// (`AView::TemplateName`), with its file relative to content/views.
    static std::map<std::string, std::string> Templates(const std::filesystem::path& sourceFolder);

    /// Where a run's records go: the folder that LAYOUT_REACHED names, or else "layout_reached" in the build.
    static std::filesystem::path Folder();
    /// Empties the folder, as a run begins.
    static void BeginRun();

    /// Begins the record of the case `name` ("Suite.Case"), empty: a case that judges nothing still shows
    /// that it ran. The cases of the layout check begin theirs as they start.
    static void BeginCase(std::string_view name);
    /// Notes that the case running now judged a view made from the template `templateName`.
    static void Note(std::string_view templateName);

    /// The elements that each template under content/views of `sourceFolder` hides as it is made
    /// (`active="false"`) and names, by a name of its own or by the field that it fills, as the scene names
    /// them: each is a state of its screen, a popup's part or a notice, that only some play shows. What is
    /// never drawn, whichever state shows it, is left out: a camera, and an empty `Rect`, `Space` or `Hit`
    /// that takes no further component (a size to measure, a place held in a row, a cover that takes taps).
    static std::map<std::string, std::set<std::string>> HiddenAtFirst(
        const std::filesystem::path& sourceFolder);
    /// Notes that the case running now judged the element `element` of a view made from `templateName`
    /// while it showed.
    static void NoteShown(std::string_view templateName, std::string_view element);

    /// What the records in a folder say.
    struct Run {
        /// The cases that left a record, as "Suite.Case".
        std::set<std::string> Cases;
        /// The templates that one or more of them judged.
        std::set<std::string> Reached;
        /// The elements that they judged while shown, as "Template#Element".
        std::set<std::string> Shown;
    };
    static Run Read(const std::filesystem::path& folder);

    /// The cases whose names begin with `prefix` ("journey.layout.") among those that CTest lists in the
    /// build in `buildFolder` and CI plays (those left to the soak are not), as "Suite.Case".
    static std::set<std::string> ListedCases(const std::filesystem::path& buildFolder,
                                             std::string_view prefix);

    /// The names of `templates` that the run reached not, and that `excused` names neither by themselves nor
    /// by a folder of theirs ending in "/", in the order of their names.
    static std::vector<std::string> Unreached(const std::map<std::string, std::string>& templates,
                                              const Run& run,
                                              const std::map<std::string, std::string>& excused);

    /// Of the elements that `hidden` names, those of a template that the run reached that it never showed,
    /// as "Template#Element" in the order of their names, unless `excused` names them so.
    static std::vector<std::string> NeverShown(const std::map<std::string, std::set<std::string>>& hidden,
                                               const Run& run, const std::set<std::string>& excused);
    /// "Template#Element", as the records and the lists of what was shown name an element.
    static std::string ElementName(std::string_view templateName, std::string_view element);
};

}  // namespace Taviolo
