/*
 * Walks the object tree below each showing view and notes, for each active button, how many
 * listeners its click has, then compares two such looks at the screen and words the differences.
 * Count keeps no state between calls, so a caller takes one look at the standing screen and one
 * after entering it afresh, and hands both to Differ.
 */
#include "support/tap_listeners.h"

#include "engine/core/format.h"
#include "engine/ui/button.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"

namespace Taviolo {
namespace {

void CountUnder(const Ref<Transform>& at, const std::string& path, TapListeners::Counts& counts) {
    // An inactive object ends the walk here, so nothing below it is counted either.
    if (!at->GetSceneObject()->IsActiveInHierarchy()) {
        return;
    }
    if (const Ref<Button> button = at->GetSceneObject()->GetComponent<Button>()) {
        counts[path].insert(button->Clicked.ListenerCount());
    }
    // The walk goes on below a button too. Two rows named alike give the same path, so their
    // counts land in one multiset.
    for (const Ref<Transform>& child : at->Children()) {
        CountUnder(child, path + "/" + child->GetSceneObject()->Name(), counts);
    }
}

std::string Told(const std::multiset<int>& counts) {
    if (counts.empty()) {
        return "no";
    }
    std::string told;
    // A multiset runs in ascending order, so rows with 2 and 1 listeners read "1, 2" whatever
    // their order on the screen.
    for (const int count : counts) {
        told += (told.empty() ? "" : ", ") + std::to_string(count);
    }
    return told;
}

}  // namespace

TapListeners::Counts TapListeners::Count(const ViewController& views) {
    Counts counts;
    for (const Ref<AView>& view : views.Views()) {
        if (view && view->HasFields() && view->IsShowing()) {
            CountUnder(view->GetSceneObject()->GetTransform(), view->TypeName(), counts);
        }
    }
    return counts;
}

std::vector<std::string> TapListeners::Differ(const Counts& standing, const Counts& afresh) {
    std::vector<std::string> findings;
    std::set<std::string> paths;
    for (const Counts* counts : {&standing, &afresh}) {
        for (const auto& [path, each] : *counts) {
            paths.insert(path);
        }
    }
    for (const std::string& path : paths) {
        const auto was = standing.find(path);
        const auto is = afresh.find(path);
        // A button that one look holds and the other not, or rows that one holds more of, show apart: the
        // look at the screen tells that.
        if (was == standing.end() || is == afresh.end() || was->second.size() != is->second.size()) {
            continue;
        }
        const std::multiset<int>& before = was->second;
        const std::multiset<int>& after = is->second;
        if (before != after) {
            findings.push_back(Format("{0} answers a tap {1} times, and entered afresh {2}", path,
                                      Told(before), Told(after)));
        }
    }
    return findings;
}

}  // namespace Taviolo
