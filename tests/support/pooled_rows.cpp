#include "support/pooled_rows.h"

#include <regex>
#include <set>

#include "engine/assets/asset.h"
#include "engine/assets/content_faults.h"
#include "engine/core/format.h"
#include "engine/ui/rect_transform.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "support/late_pictures.h"

namespace Taviolo {
namespace {

/// Long enough for a row's entrance and a picture's load to end.
constexpr float SETTLE_S = 0.6f;
/// Long enough for a countdown of seconds to change.
constexpr float TICK_S = 1.1f;
/// How a part's look names the picture that it shows.
constexpr std::string_view TEXTURE = "texture=";

/// Whether two looks of a part differ only in the times that they show, as a countdown that went on while the
/// list scrolled: "8m 54s" and "8m 53s", "0:14" and "0:13".
bool DiffersOnlyInTimes(const std::string& was, const std::string& is) {
    static const std::regex times(R"((\d+:)+\d+|\d+ ?(d|h|m|s|min|sec)\b)");
    return std::regex_replace(was, times, "#") == std::regex_replace(is, times, "#");
}

std::string Seen(const std::map<std::string, std::string>& parts, const std::string& key) {
    const auto found = parts.find(key);
    return found == parts.end() ? "(hidden)" : found->second;
}

}  // namespace

void PooledRowsTour::LookAtPart(const Ref<Transform>& at, const std::string& path,
                                std::map<std::string, std::string>& parts) {
    if (!at->GetSceneObject()->IsActiveInHierarchy()) {
        return;
    }
    std::string key = path;
    for (int twin = 2; parts.contains(key); ++twin) {
        key = Format("{0}#{1}", path, twin);
    }
    // The description names the texture of each picture that shows, as "texture=NAME;".
    parts.emplace(key, DescribeObject(at->GetSceneObject()));
    for (const Ref<Transform>& child : at->Children()) {
        LookAtPart(child, (key.empty() ? "" : key + "/") + child->GetSceneObject()->Name(), parts);
    }
}

std::map<std::string, std::string> PooledRowsTour::LookAtRow(const Ref<Component>& row) {
    std::map<std::string, std::string> parts;
    LookAtPart(row->GetTransform(), "", parts);
    return parts;
}

std::map<int, std::map<std::string, std::string>> PooledRowsTour::LookAtRows(
    const Ref<WrappedScrollRect>& list) {
    std::map<int, std::map<std::string, std::string>> rows;
    for (int index = 0; index < list->DataCount(); ++index) {
        if (const Ref<WrappedScrollRectListItem> row = list->GetItem(index);
            row && row->GetSceneObject()->IsActiveInHierarchy()) {
            rows.emplace(index, LookAtRow(row));
        }
    }
    return rows;
}

void PooledRowsTour::CompareRows(const ListLook& look,
                                 const std::map<int, std::map<std::string, std::string>>& back,
                                 bool picturesOnly, std::vector<std::string>& findings) {
    for (const auto& [index, before] : look.First) {
        const auto now = back.find(index);
        const auto still = look.Again.find(index);
        if (now == back.end() || still == look.Again.end()) {
            continue;
        }
        std::set<std::string> keys;
        for (const auto& [key, seen] : before) {
            keys.insert(key);
        }
        for (const auto& [key, seen] : now->second) {
            keys.insert(key);
        }
        for (const std::string& key : keys) {
            const std::string was = Seen(before, key);
            const std::string is = Seen(now->second, key);
            if (picturesOnly && was.find(TEXTURE) == std::string::npos &&
                is.find(TEXTURE) == std::string::npos) {
                continue;
            }
            if (was != is && Seen(still->second, key) == was && !DiffersOnlyInTimes(was, is)) {
                findings.push_back(Format("{0}[{1}]/{2}: {3} => {4}", look.Name, index, key, was, is));
            }
        }
    }
}

void PooledRowsTour::CheckList(const std::string& name, const Ref<WrappedScrollRect>& list,
                               std::vector<std::string>& findings) {
    ListLook look{
        .Name = name, .List = list, .Count = list->DataCount(), .Position = list->GetNormalizedPosition()};
    look.First = LookAtRows(list);
    if (look.First.empty()) {
        return;
    }
    // A second look in place tells what changes by itself, as a pulse.
    Wait(TICK_S);
    look.Again = LookAtRows(list);
    list->GoToIndex(look.Count - 1);
    Wait(SETTLE_S);
    list->GoToIndex(look.First.begin()->first);
    Wait(SETTLE_S);
    if (!list || list->DataCount() != look.Count) {
        // A list that loads more at its end is another list once it has.
        return;
    }
    CompareRows(look, LookAtRows(list), false, findings);
    list->SetNormalizedPosition(look.Position);
    Wait(SETTLE_S);
}

std::vector<PooledRowsTour::ListLook> PooledRowsTour::PooledListsShowing(bool lookTwice) {
    std::vector<ListLook> looks;
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing()) {
            continue;
        }
        for (const Ref<WrappedScrollRect>& list :
             view->GetSceneObject()->GetComponentsInChildren<WrappedScrollRect>()) {
            if (list->IsActiveAndEnabled() && list->DataCount() > 1) {
                looks.push_back({.Name = PathOf(list),
                                 .List = list,
                                 .Count = list->DataCount(),
                                 .Position = list->GetNormalizedPosition(),
                                 .First = LookAtRows(list)});
            }
        }
    }
    std::erase_if(looks, [](const ListLook& look) { return look.First.empty(); });
    if (lookTwice && !looks.empty()) {
        Wait(TICK_S);
        for (ListLook& look : looks) {
            look.Again = look.List ? LookAtRows(look.List) : look.First;
        }
    }
    return looks;
}

std::vector<std::string> PooledRowsTour::RowsThatKeepAnotherEntry() {
    // A list that one's scroll destroys, as a screen that closes, tests as null.
    std::vector<std::pair<std::string, Ref<WrappedScrollRect>>> lists;
    for (const ListLook& look : PooledListsShowing(false)) {
        lists.emplace_back(look.Name, look.List);
    }
    std::vector<std::string> findings;
    for (const auto& [name, list] : lists) {
        if (list && list->IsActiveAndEnabled()) {
            CheckList(name, list, findings);
        }
    }
    return findings;
}

std::vector<std::string> PooledRowsTour::RowsThatShowALatePicture() {
    using Engine::ContentFaults;
    std::vector<ListLook> looks = PooledListsShowing(true);
    // A first trip out and back tells which pictures only the far entries load: those are held on the
    // second, and come for rows that serve the first entries again by then.
    std::set<std::string> held;
    for (const ListLook& look : looks) {
        if (!look.List || !look.List->IsActiveAndEnabled()) {
            continue;
        }
        ContentFaults::StartListing();
        look.List->GoToIndex(look.Count - 1);
        Wait(SETTLE_S);
        const std::set<std::string> far = PicturesLoadedSinceListing();
        ContentFaults::StartListing();
        look.List->GoToIndex(look.First.begin()->first);
        Wait(SETTLE_S);
        const std::set<std::string> near = PicturesLoadedSinceListing();
        for (const std::string& picture : far) {
            if (!near.contains(picture)) {
                held.insert(picture);
            }
        }
    }
    ContentFaults::Clear();
    if (held.empty()) {
        return {};
    }
    for (const std::string& picture : held) {
        ContentFaults::InjectEvery(picture, ContentFaults::Kind::Slow);
    }
    for (const ListLook& look : looks) {
        if (look.List && look.List->IsActiveAndEnabled()) {
            look.List->GoToIndex(look.Count - 1);
        }
    }
    Wait(SETTLE_S);
    for (const ListLook& look : looks) {
        if (look.List && look.List->IsActiveAndEnabled()) {
            look.List->GoToIndex(look.First.begin()->first);
        }
    }
    Wait(SETTLE_S);
    ContentFaults::Clear();
    Wait(static_cast<float>(ContentFaults::SLOW_S) + SETTLE_S);
    std::vector<std::string> findings;
    for (const ListLook& look : looks) {
        // A list that loads more at its end is another list once it has.
        if (!look.List || look.List->DataCount() != look.Count) {
            continue;
        }
        CompareRows(look, LookAtRows(look.List), true, findings);
        look.List->SetNormalizedPosition(look.Position);
    }
    Wait(SETTLE_S);
    return findings;
}

}  // namespace Taviolo
