#include "support/pooled_rows.h"

#include <regex>
#include <set>

#include "engine/assets/asset.h"
#include "engine/core/format.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"

namespace Taviolo {
namespace {

/// Below this a part shows nothing.
constexpr float MIN_SHOWN_ALPHA = 0.05f;
/// Long enough for a row's entrance and a picture's load to end.
constexpr float SETTLE_S = 0.6f;
/// Long enough for a countdown of seconds to change.
constexpr float TICK_S = 1.1f;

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
    std::string seen = DescribeObject(at->GetSceneObject());
    // A picture that is faded out shows none of what it holds, as one whose entry has none to load.
    for (const auto& picture : at->GetSceneObject()->GetComponents<RawImage>()) {
        const Ref<Texture>& texture = picture->GetTexture();
        if (picture->GetColor().a > MIN_SHOWN_ALPHA) {
            seen += "texture=" + (texture ? texture->Name() : std::string()) + ";";
        }
    }
    parts.emplace(key, seen);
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

void PooledRowsTour::CheckList(const std::string& name, const Ref<WrappedScrollRect>& list,
                               std::vector<std::string>& findings) {
    const int count = list->DataCount();
    const float position = list->GetNormalizedPosition();
    const auto first = LookAtRows(list);
    if (first.empty()) {
        return;
    }
    // A second look in place tells what changes by itself, as a pulse.
    Wait(TICK_S);
    const auto again = LookAtRows(list);
    list->GoToIndex(count - 1);
    Wait(SETTLE_S);
    list->GoToIndex(first.begin()->first);
    Wait(SETTLE_S);
    if (!list || list->DataCount() != count) {
        // A list that loads more at its end is another list once it has.
        return;
    }
    const auto back = LookAtRows(list);
    for (const auto& [index, before] : first) {
        const auto now = back.find(index);
        const auto still = again.find(index);
        if (now == back.end() || still == again.end()) {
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
            if (was != is && Seen(still->second, key) == was && !DiffersOnlyInTimes(was, is)) {
                findings.push_back(Format("{0}[{1}]/{2}: {3} => {4}", name, index, key, was, is));
            }
        }
    }
    list->SetNormalizedPosition(position);
    Wait(SETTLE_S);
}

std::vector<std::string> PooledRowsTour::RowsThatKeepAnotherEntry() {
    // A list that one's scroll destroys, as a screen that closes, tests as null.
    std::vector<std::pair<std::string, Ref<WrappedScrollRect>>> lists;
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing()) {
            continue;
        }
        for (const Ref<WrappedScrollRect>& list :
             view->GetSceneObject()->GetComponentsInChildren<WrappedScrollRect>()) {
            if (list->IsActiveAndEnabled() && list->DataCount() > 1) {
                lists.emplace_back(PathOf(list), list);
            }
        }
    }
    std::vector<std::string> findings;
    for (const auto& [name, list] : lists) {
        if (list && list->IsActiveAndEnabled()) {
            CheckList(name, list, findings);
        }
    }
    return findings;
}

}  // namespace Taviolo
