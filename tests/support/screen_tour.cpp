#include "support/screen_tour.h"

#include <algorithm>
#include <map>

#include "engine/ui/selectable.h"
#include "home/screen/home_game_state.h"

namespace Taviolo {
namespace {

constexpr int MAX_BACK_PRESSES = 6;
/// How often the back key is pressed on the way home before a new start takes the player there.
constexpr int MAX_PRESSES_BEFORE_RESTART = 8;

}  // namespace

std::string ScreenTour::PathOf(const Ref<Component>& widget) {
    std::string path;
    for (Ref<Transform> at = widget->GetTransform(); at; at = at->Parent()) {
        path = at->GetSceneObject()->Name() + (path.empty() ? "" : "/" + path);
    }
    return path;
}

std::map<std::string, Ref<Selectable>> ScreenTour::HomeWidgets() const {
    std::map<std::string, Ref<Selectable>> widgets;
    for (const Ref<Selectable>& widget : Reachable()) {
        widgets.emplace(PathOf(widget), widget);
    }
    return widgets;
}

std::vector<std::string> ScreenTour::Stops() const {
    std::vector<std::string> stops;
    for (const auto& [path, widget] : HomeWidgets()) {
        stops.push_back(path);
    }
    return stops;
}

bool ScreenTour::IsBackHome(const std::string& path) const {
    return IsIn<HomeGameState>() && HomeWidgets().contains(path);
}

void ScreenTour::Visit(const std::string& path, const Ref<Selectable>& widget, const Visitor& visitor) {
    User().Tap(widget);
    Settle();
    if (visitor) {
        visitor(path);
        if (HasFatalFailure()) {
            return;
        }
    }
    GoBackHome(path);
}

void ScreenTour::Visit(const std::string& path, const Visitor& visitor) {
    const auto widgets = HomeWidgets();
    const auto widget = widgets.find(path);
    ASSERT_NE(widget, widgets.end()) << "Home shows no " << path << ". " << DescribeScreen();
    Visit(path, widget->second, visitor);
}

bool ScreenTour::PressBackHome(const std::string& path, int presses) {
    for (int press = 0; press < presses && !IsBackHome(path); ++press) {
        User().PressBack();
        Settle();
    }
    return IsBackHome(path);
}

void ScreenTour::GoBackHome(const std::string& path) {
    ASSERT_TRUE(PressBackHome(path, MAX_BACK_PRESSES))
        << "The back key does not lead home from what " << path << " opens. " << DescribeScreen();
}

std::vector<std::string> ScreenTour::PlayRound(const Visitor& visitor) {
    std::vector<std::string> visited;
    for (;;) {
        const auto widgets = HomeWidgets();
        const auto next = std::ranges::find_if(widgets, [&](const auto& entry) {
            return std::ranges::find(visited, entry.first) == visited.end();
        });
        if (next == widgets.end()) {
            return visited;
        }
        visited.push_back(next->first);
        SCOPED_TRACE(next->first);
        Visit(next->first, next->second, visitor);
        if (HasFatalFailure()) {
            return visited;
        }
    }
}

std::vector<std::pair<std::string, Ref<Selectable>>> ScreenTour::Buttons() const {
    std::vector<std::pair<std::string, Ref<Selectable>>> buttons;
    std::map<std::string, int> seen;
    for (const Ref<Selectable>& widget : Reachable()) {
        const std::string path = PathOf(widget);
        const int place = seen[path]++;
        buttons.emplace_back(place == 0 ? path : Format("{0}#{1}", path, place + 1), widget);
    }
    return buttons;
}

Ref<Selectable> ScreenTour::ButtonAt(const std::string& key) const {
    for (const auto& [each, widget] : Buttons()) {
        if (each == key) {
            return widget;
        }
    }
    return nullptr;
}

void ScreenTour::ComeHome(const std::string& path) {
    if (!PressBackHome(path, MAX_PRESSES_BEFORE_RESTART)) {
        Restart();
    }
}

void ScreenTour::Reopen(const std::string& path) {
    ComeHome(path);
    const auto widgets = HomeWidgets();
    const auto widget = widgets.find(path);
    ASSERT_NE(widget, widgets.end()) << "Home shows no " << path << " again. " << DescribeScreen();
    User().Tap(widget->second);
    Settle();
}

}  // namespace Taviolo
