#include "support/driven_widgets.h"

#include <algorithm>
#include <charconv>
#include <regex>
#include <utility>

#include "engine/assets/templates/field_path.h"
#include "engine/core/format.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "home/widgets/player_list_item.h"
#include "home/widgets/player_rank_sprite_lookup.h"
#include "home/widgets/seeker_view.h"

namespace Taviolo {
namespace {

/// A field of a component that its class keeps to itself, as a template names it.
template <class T>
Ref<T> FieldOf(Object& holder, std::string_view name) {
    const std::optional<Value> value = FieldPath::Resolve(FieldPath::Reachable(holder), name);
    if (!value || value->Kind() != ValueKind::Reference) {
        return nullptr;
    }
    return Cast<T>(value->GetReference());
}

/// The place that a row's rank label reads, or none where it reads no number.
std::optional<int> PlaceRead(const Ref<TextGraphic>& label) {
    if (!label || !label->GetSceneObject()->IsActiveInHierarchy()) {
        return std::nullopt;
    }
    const std::string& text = label->Text();
    int place = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), place);
    if (error != std::errc{} || end != text.data() + text.size() || place < 1) {
        return std::nullopt;
    }
    return place;
}

/// Whether a text reads as a countdown that counts in minutes or finer: "5s", "12m 5s", "3h 20m", the way
/// the game writes a time left in English.
bool IsAFineCountdown(std::string_view text) {
    static const std::regex countdown(R"(^(\d+h \d+m|\d+m \d+s|\d+m|\d+s)$)");
    return std::regex_match(text.begin(), text.end(), countdown);
}

/// Where an object stands below its view, by its objects' names.
std::string PathBelow(const Ref<Transform>& at, const Ref<Transform>& root) {
    std::string path;
    for (Ref<Transform> step = at; step && step != root; step = step->Parent()) {
        path = step->GetSceneObject()->Name() + (path.empty() ? "" : "/" + path);
    }
    return path;
}

}  // namespace

std::map<std::string, std::string> DrivenWidgets::CountdownsShown(const Ref<ViewController>& views) {
    std::map<std::string, std::string> shown;
    for (const Ref<AView>& view : views->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing()) {
            continue;
        }
        const Ref<Transform> root = view->GetSceneObject()->GetTransform();
        for (const Ref<TextGraphic>& label : view->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (label->GetSceneObject()->IsActiveInHierarchy() && IsAFineCountdown(label->Text())) {
                shown.emplace(view->TypeName() + "." + PathBelow(label->GetTransform(), root), label->Text());
            }
        }
    }
    return shown;
}

DrivenWidgets::DrivenWidgets(Ref<ViewController> views) : _views(std::move(views)) {}

void DrivenWidgets::Look() {
    LookAtTheGuides();
    LookAtTheRows();
}

void DrivenWidgets::Find(const std::string& finding) {
    if (_found.insert(finding).second) {
        _findings.push_back(finding);
    }
}

void DrivenWidgets::LookAtTheGuides() {
    // A guide that was up at the last look and is gone now was let go by its caller with its figure up.
    for (auto at = _guidesUp.begin(); at != _guidesUp.end();) {
        if (!at->second.Get()) {
            Find("a guide was let go with its figure still up, not asked to disappear");
            _framesOff.erase(at->first);
            _targetsBefore.erase(at->first);
            at = _guidesUp.erase(at);
        } else {
            ++at;
        }
    }
    for (const Ref<AView>& view : _views->Views()) {
        const Ref<SeekerView> guide = Cast<SeekerView>(view);
        if (!guide || !guide->HasFields()) {
            continue;
        }
        const SeekerView::SerializedFields& fields = guide->Fields();
        const bool isUp = guide->IsShowing() && fields.SeekerImageRoot->GetSceneObject()->IsActiveSelf();
        if (!isUp) {
            _guidesUp.erase(guide.Get());
            _framesOff.erase(guide.Get());
            _targetsBefore.erase(guide.Get());
            continue;
        }
        _guidesUp[guide.Get()] = Weak<SeekerView>(guide);
        _guidesSeen.insert(guide.Get());
        const Ref<RectTransform>& target = guide->PointAtTarget();
        if (!target || !target->GetSceneObject()->IsActiveInHierarchy()) {
            _framesOff.erase(guide.Get());
            continue;
        }
        // The caller's tick puts it where the target stood at the tick, which a target that moves later in
        // the frame, as a popup that slides in, has left: where it stands now or where it stood at the last
        // look.
        const Vector3 at = fields.PointAtProxy->Position();
        const Vector3 now = target->Position();
        const auto before = _targetsBefore.find(guide.Get());
        const float off =
            std::min((at - now).Length(),
                     before != _targetsBefore.end() ? (at - before->second).Length() : (at - now).Length());
        _targetsBefore[guide.Get()] = now;
        int& frames = _framesOff[guide.Get()];
        frames = off > AT_THE_TARGET ? frames + 1 : 0;
        if (frames > FRAMES_OFF_THE_TARGET) {
            Find(Format(
                "a guide stands off its target {0} for more than {1} frames: its caller does not tick it",
                target->GetSceneObject()->Name(), FRAMES_OFF_THE_TARGET));
        }
    }
}

void DrivenWidgets::LookAtTheRows() {
    for (const Ref<AView>& view : _views->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing()) {
            continue;
        }
        for (const Ref<PlayerListItem>& row :
             view->GetSceneObject()->GetComponentsInChildren<PlayerListItem>()) {
            if (!row->GetSceneObject()->IsActiveInHierarchy()) {
                continue;
            }
            const Ref<PlayerRankSpriteLookup> lookup =
                FieldOf<PlayerRankSpriteLookup>(*row, "_playerRankSpriteLookup");
            const Ref<Image> icon = FieldOf<Image>(*row, "_rankIcon");
            const std::optional<int> place = PlaceRead(FieldOf<TextGraphic>(*row, "_rankLabel"));
            if (!lookup || !icon || !place) {
                continue;
            }
            const Ref<Sprite> medal = lookup->GetRankSpriteOrNull(*place);
            const Ref<Sprite>& shown = icon->GetSprite();
            const bool iconShows = icon->GetSceneObject()->IsActiveInHierarchy();
            const std::string where = Format("{0}'s row at place {1}", view->TypeName(), *place);
            if (iconShows && shown && shown != medal) {
                Find(where + " shows the medal of another place");
            }
            // Set for its place, which has a medal: the medal shows.
            if (medal && shown == medal) {
                ++_medalsSeen;
                if (!iconShows) {
                    Find(where + " was given its medal but does not show it");
                }
            }
        }
    }
}

}  // namespace Taviolo
