#include "support/screen_tour.h"

#include <algorithm>
#include <map>

#include "engine/assets/asset.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "engine/ui/toggle.h"
#include "framework/states/game_state_machine.h"
#include "framework/tabs/tab.h"
#include "framework/tabs/tab_group.h"
#include "framework/tabs/tab_view.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "home/screen/home_game_state.h"
#include "support/engine/ui_driver.h"
#include "support/english_left.h"

namespace Taviolo {
namespace {

constexpr int MAX_BACK_PRESSES = 6;
/// Alerts that follow each other, such as a retry that fails again.
constexpr int MAX_ANSWERED_ALERTS = 3;
/// How often the back key is pressed on the way home before a new start takes the player there.
constexpr int MAX_PRESSES_BEFORE_RESTART = 8;
/// How long a battle that the tour walks into may take to play itself out.
constexpr float LONGEST_BATTLE_S = 90.0f;
/// Fades and scrolls are told apart to the tenth and the hundredth; finer steps are not seen.
constexpr float FADE_STEPS = 10.0f;
constexpr float SCROLL_STEPS = 100.0f;
/// How often the screen is looked at for what moves by itself: two frames, quicker than a flip-book of 8 or
/// 12 pictures a second turns its pages.
constexpr float MOVING_LOOK_S = 2.0f / 30.0f;
/// A picture faded further than this shows none of what it holds.
constexpr float MIN_SHOWN_ALPHA = 0.05f;
/// The labels that show what players wrote: chat messages, their senders and the names of clubs, as on the
/// war's score cards.
constexpr std::string_view PLAYERS_OWN[] = {"_messageLabel", "_senderLabel", "_clubNameLabel", "ClubName"};

long Steps(float value, float steps) {
    return std::lround(value * steps);
}

/// What a player can tell of one active object.
std::string Describe(const Ref<SceneObject>& object) {
    std::string seen;
    // A panel that slides open or shut changes its size; an arrow that turns round, the sign of its scale.
    if (const Ref<RectTransform> rect = Cast<RectTransform>(object->GetTransform())) {
        const Vector2 size = rect->SizeDelta();
        seen += Format("size={0}x{1};", std::lround(size.x), std::lround(size.y));
    }
    const Vector3 scale = object->GetTransform()->LocalScale();
    seen += scale.x < 0 || scale.y < 0 ? "flipped;" : "";
    // A press tints its button for a moment; the colour that code sets, as a selection does, lasts.
    for (const auto& graphic : object->GetComponents<Graphic>()) {
        const Color color = graphic->GetColor();
        seen += Format("colour={0},{1},{2},{3};", Steps(color.r, FADE_STEPS), Steps(color.g, FADE_STEPS),
                       Steps(color.b, FADE_STEPS), Steps(color.a, FADE_STEPS));
    }
    for (const auto& label : object->GetComponents<TextGraphic>()) {
        seen += "text=" + label->Text() + ";";
    }
    for (const auto& image : object->GetComponents<Image>()) {
        const Ref<Sprite>& sprite = image->ActiveSprite();
        seen +=
            "picture=" + (sprite ? sprite->Name() : std::string()) + (image->IsEnabled() ? "" : " off") + ";";
    }
    // A texture shown whole, as a downloaded picture, or one frame after another, as an emote that plays: the
    // colour above does not change while it plays.
    for (const auto& picture : object->GetComponents<RawImage>()) {
        const Ref<Texture>& texture = picture->GetTexture();
        if (picture->GetColor().a > MIN_SHOWN_ALPHA) {
            seen += "texture=" + (texture ? texture->Name() : std::string()) + ";";
        }
    }
    for (const auto& group : object->GetComponents<CanvasGroup>()) {
        seen += Format("fade={0};", Steps(group->Alpha(), FADE_STEPS));
    }
    for (const auto& widget : object->GetComponents<Selectable>()) {
        seen += widget->IsInteractable() ? "tappable;" : "disabled;";
    }
    for (const auto& toggle : object->GetComponents<Toggle>()) {
        seen += toggle->IsOn() ? "on;" : "off;";
    }
    for (const auto& list : object->GetComponents<ScrollView>()) {
        const Vector2 at = list->NormalizedPosition();
        seen += Format("scroll={0},{1};", Steps(at.x, SCROLL_STEPS), Steps(at.y, SCROLL_STEPS));
    }
    return seen;
}

void LookAt(const Ref<Transform>& at, const std::string& path, std::map<std::string, std::string>& objects) {
    if (!at->GetSceneObject()->IsActiveInHierarchy()) {
        return;
    }
    std::string key = path;
    for (int twin = 2; objects.contains(key); ++twin) {
        key = Format("{0}#{1}", path, twin);
    }
    objects.emplace(key, Describe(at->GetSceneObject()));
    for (const Ref<Transform>& child : at->Children()) {
        LookAt(child, key + "/" + child->GetSceneObject()->Name(), objects);
    }
}

/// Whether a view is an alert whose text has no words: its band shows and goes, and tells the player nothing.
bool IsAWordlessAlert(const Ref<AView>& view) {
    if (view->TypeName() != "AlertTextView") {
        return false;
    }
    return std::ranges::none_of(
        view->GetSceneObject()->GetComponentsInChildren<TextGraphic>(), [](const Ref<TextGraphic>& text) {
            return text->IsActiveAndEnabled() && !Strings::Trim(text->PlainText()).empty();
        });
}

void AddDifferences(const std::string& kind, const std::map<std::string, std::string>& before,
                    const std::map<std::string, std::string>& after, std::set<std::string>& differences) {
    for (const auto& [key, seen] : before) {
        const auto now = after.find(key);
        if (now == after.end() || now->second != seen) {
            differences.insert(kind + key);
        }
    }
    for (const auto& [key, seen] : after) {
        if (!before.contains(key)) {
            differences.insert(kind + key);
        }
    }
}

/// Words in the names of buttons that leave the screen they stand on, as a battle's results or a film do:
/// "ContinueButton", "SkipIntroCinematicButton", "InfoCloseButtons"; a reveal's "FastFowardButton" skips on
/// to its summary.
constexpr std::string_view LEAVING_WORDS[] = {"Back", "Home", "Close", "Continue",  "Done",
                                              "Quit", "Exit", "Skip",  "FastFoward"};

bool IsBelow(const Ref<Component>& widget, const Ref<AView>& view) {
    const Ref<Transform> root = view->GetSceneObject()->GetTransform();
    for (Ref<Transform> at = widget->GetTransform(); at; at = at->Parent()) {
        if (at == root) {
            return true;
        }
    }
    return false;
}

/// Whether a view holds something of the screen itself, rather than the frame around it.
bool IsContent(const Ref<AView>& view) {
    return view->Depth() == ViewDepth::Standard && !view->As(TypeOf<ATabView>());
}

/// Whether the last name of a widget's path is that of a button that leaves.
bool NamesALeavingButton(std::string_view path) {
    const std::string_view name = path.substr(path.rfind('/') + 1);
    return name.find("Button") != std::string_view::npos &&
           std::ranges::any_of(LEAVING_WORDS, [&](std::string_view word) {
               return name.find(word) != std::string_view::npos;
           });
}

/// A button that leads the player on though its name does not say so, on the one view where it does.
struct LeadingOn {
    std::string_view View;
    std::string_view Button;
};

/// Screens that stand only to hand something out, whose one button takes it and goes on.
constexpr LeadingOn LEADS_ON[] = {
    // A raid's chests, one at a time: Open claims the chest shown and reveals what it held, and the reveal's
    // way out goes on to the next chest or to where the chests were handed out from.
    {"RaidRewardsView", "ClaimButton"},
};

/// Whether a tap on the widget leaves where the player stands.
bool LeadsOut(const std::string& path, const Ref<AView>& view) {
    const ViewDepth depth = view->Depth();
    if (depth == ViewDepth::Popup || depth == ViewDepth::Message || depth == ViewDepth::System) {
        return true;
    }
    const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
    return NamesALeavingButton(path) || std::ranges::any_of(LEADS_ON, [&](const LeadingOn& leading) {
               return leading.View == view->TypeName() && leading.Button == name;
           });
}

}  // namespace

std::string ScreenTour::WhatStrands() const {
    if (IsIn<HomeGameState>() && View("HomeView")) {
        return {};
    }
    return WhatStrands(Get<ViewController>()->Views(), Reachable());
}

std::string ScreenTour::WhatStrands(const std::vector<Ref<AView>>& loaded,
                                    const std::vector<Ref<Selectable>>& reachable) {
    const std::vector<Ref<AView>> views = Lists::Filter(
        loaded, [](const Ref<AView>& view) { return view && view->HasFields() && view->IsShowing(); });
    const auto viewOf = [&](const Ref<Selectable>& widget) {
        const auto view =
            std::ranges::find_if(views, [&](const Ref<AView>& each) { return IsBelow(widget, each); });
        return view != views.end() ? *view : nullptr;
    };
    // A question that can be answered, such as a retry, is where the player goes on.
    const bool isAsked = std::ranges::any_of(reachable, [&](const Ref<Selectable>& widget) {
        const Ref<AView> view = viewOf(widget);
        return view && (view->Depth() == ViewDepth::Message || view->Depth() == ViewDepth::System);
    });
    std::string stranded;
    if (!isAsked && std::ranges::none_of(views, IsContent)) {
        stranded = "nothing shows but its frame";
    }
    const bool hasWayOut = std::ranges::any_of(reachable, [&](const Ref<Selectable>& widget) {
        const Ref<AView> view = viewOf(widget);
        return view && LeadsOut(PathOf(widget), view);
    });
    if (!hasWayOut) {
        stranded += std::string(stranded.empty() ? "" : "; ") + "no button leads out";
    }
    return stranded;
}

std::vector<ScreenTour::WayOut> ScreenTour::WaysOut() const {
    using Kind = WayOut::Kind;
    const std::vector<Ref<AView>> views =
        Lists::Filter(Get<ViewController>()->Views(),
                      [](const Ref<AView>& view) { return view && view->HasFields() && view->IsShowing(); });
    std::map<Kind, WayOut> ways;
    // The top-most view's widgets come first, so that a kind is taken where the player looks.
    for (const Ref<Selectable>& widget : Reachable()) {
        const auto view =
            std::ranges::find_if(views, [&](const Ref<AView>& each) { return IsBelow(widget, each); });
        if (view == views.end()) {
            continue;
        }
        const std::string path = PathOf(widget);
        const std::string name = path.substr(path.rfind('/') + 1);
        const ViewDepth depth = (*view)->Depth();
        if ((*view)->TypeName() == "HudView" && name == "BackButton") {
            ways.try_emplace(Kind::TopBarBack, WayOut{Kind::TopBarBack, "the top bar's back button", widget});
        } else if ((*view)->TypeName() == "HudView" && name == "HomeButton") {
            ways.try_emplace(Kind::TopBarHome, WayOut{Kind::TopBarHome, "the top bar's home button", widget});
        } else if (const auto* tabs = static_cast<ATabView*>((*view)->As(TypeOf<ATabView>()))) {
            const Ref<TabGroup>& group = tabs->GetTabGroup();
            const Ref<Tab> shown = group ? group->GetTab(group->SelectedIndex()) : nullptr;
            if (!shown || shown->GetButton() != widget) {
                ways.try_emplace(Kind::Tab, WayOut{Kind::Tab, "the tab " + path, widget});
            }
        } else if (depth == ViewDepth::Popup && NamesALeavingButton(name)) {
            ways.try_emplace(Kind::Popup, WayOut{Kind::Popup, "the popup's " + path, widget});
        } else if (depth == ViewDepth::Standard && NamesALeavingButton(name)) {
            ways.try_emplace(Kind::Screen, WayOut{Kind::Screen, "the screen's " + path, widget});
        }
    }
    std::vector<WayOut> found;
    for (auto& [kind, way] : ways) {
        found.push_back(std::move(way));
    }
    return found;
}

void ScreenTour::ExpectAWayOut(const std::string& entry) {
    // An alert with one answer, such as a locked message or a retry, is read and answered first: what it lay
    // over, or what its answer leads to, is where the player stands.
    const Ref<AGameState> before = Get<GameStateMachine>()->Current();
    AnswerTheAlerts();
    // A start again after the answer, as a retry of the sign-in is, passes the title on its way home.
    WaitOutARestartFrom(before);
    const std::string stranded = WhatStrands();
    EXPECT_EQ(stranded, "") << "What " << entry << " opens strands the player: " << stranded << ". "
                            << DescribeScreen();
}

Ref<Selectable> ScreenTour::AlertsAnswer() const {
    const Ref<AView> dialog = View("SystemDialogView") ? View("SystemDialogView") : View("DialogView");
    if (!dialog) {
        return nullptr;
    }
    // Only the dialog's own are tried for a tap's reach, which costs a raycast for each point tried.
    const std::vector<Ref<Selectable>> answers =
        Lists::Filter(Interactable(), [&](const Ref<Selectable>& widget) {
            return IsBelow(widget, dialog) && !PathOf(widget).ends_with("/Scrim") &&
                   UiDriver::IsReachable(widget);
        });
    return answers.size() == 1 ? answers.front() : nullptr;
}

void ScreenTour::AnswerTheAlerts() {
    for (int alert = 0; alert < MAX_ANSWERED_ALERTS; ++alert) {
        const Ref<Selectable> answer = AlertsAnswer();
        if (!answer) {
            break;
        }
        User().Tap(answer);
        Settle();
    }
}

ScreenTour::Look ScreenTour::LookAtScreen() const {
    Look look;
    const Ref<GameStateMachine> machine = Game().TryResolve<GameStateMachine>();
    const Ref<AGameState> state = machine ? machine->Current() : nullptr;
    look.Screen["state"] = state ? state->GetType().Name() : "none";
    look.Screen["transitioning"] = machine && machine->IsTransitioning() ? "yes" : "no";
    std::string views;
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing() || IsAWordlessAlert(view)) {
            continue;
        }
        views += view->TypeName() + ";";
        const Ref<Transform> root = view->GetSceneObject()->GetTransform();
        LookAt(root, view->TypeName(), look.Objects);
    }
    look.Screen["views"] = views;
    look.Screen["pages opened"] =
        std::to_string(Phone().Browser.OpenedUrls.size() + Phone().Browser.LoadedPages.size());
    look.Screen["shares"] = std::to_string(Phone().Sharing.Shares.size());
    look.Screen["clipboard"] = Phone().Clipboard.Content;
    if (const Ref<Camera> camera = Camera::Main()) {
        const Vector3 at = camera->GetTransform()->Position();
        look.Screen["camera"] = Format("{0},{1},{2}", std::lround(at.x * SCROLL_STEPS),
                                       std::lround(at.y * SCROLL_STEPS), std::lround(at.z * SCROLL_STEPS));
    }
    return look;
}

std::string ScreenTour::DescribeObject(const Ref<SceneObject>& object) {
    return Describe(object);
}

std::set<std::string> ScreenTour::Differences(const Look& before, const Look& after) {
    std::set<std::string> differences;
    AddDifferences("screen: ", before.Screen, after.Screen, differences);
    AddDifferences("", before.Objects, after.Objects, differences);
    return differences;
}

std::set<std::string> ScreenTour::WhatATapChanged(const Look& before, const std::vector<Look>& since,
                                                  float forS) {
    std::set<std::string> changed;
    for (const Look& look : since) {
        changed.merge(Differences(before, look));
    }
    // Looked at more often than a flip-book turns its pages, so that one that loops shows a change between
    // two looks whatever its pace.
    Look earlier = since.empty() ? before : since.back();
    for (float watchedS = 0; watchedS < forS && !changed.empty(); watchedS += MOVING_LOOK_S) {
        Wait(MOVING_LOOK_S);
        Look now = LookAtScreen();
        for (const std::string& moving : Differences(earlier, now)) {
            changed.erase(moving);
        }
        earlier = std::move(now);
    }
    return changed;
}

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

Ref<Selectable> ScreenTour::HomeWidget(const std::string& path) const {
    // The first of that path that a tap reaches: the others' reach, which costs a raycast for each point
    // tried on them, is not looked at.
    for (const Ref<Selectable>& widget : Interactable()) {
        if (PathOf(widget) == path && UiDriver::IsReachable(widget)) {
            return widget;
        }
    }
    return nullptr;
}

bool ScreenTour::IsBackHome(const std::string& path) const {
    return IsIn<HomeGameState>() && HomeWidget(path);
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
    const Ref<Selectable> widget = HomeWidget(path);
    ASSERT_TRUE(widget) << "Home shows no " << path << ". " << DescribeScreen();
    Visit(path, widget, visitor);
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
    // Named as `Buttons` names them. Only the widgets whose path the key begins with can take its name, and
    // each place among them counts only those of their own path: the reach of the others, which costs a
    // raycast for each point tried on them, is not looked at.
    std::map<std::string, int> seen;
    for (const Ref<Selectable>& widget : Interactable()) {
        const std::string path = PathOf(widget);
        if (!key.starts_with(path) || (key.size() != path.size() && key[path.size()] != '#') ||
            !UiDriver::IsReachable(widget)) {
            continue;
        }
        const int place = seen[path]++;
        if ((place == 0 ? path : Format("{0}#{1}", path, place + 1)) == key) {
            return widget;
        }
    }
    return nullptr;
}

std::vector<std::string> ScreenTour::EnglishShown(const EnglishLeft& words) const {
    std::vector<std::string> found;
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing()) {
            continue;
        }
        for (const Ref<TextGraphic>& label : view->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (!label->IsEnabled() || !label->GetSceneObject()->IsActiveInHierarchy() ||
                ShowsPlayersOwn(label)) {
                continue;
            }
            const std::string text = label->PlainText();
            if (const std::vector<std::string> english = words.In(text); !english.empty()) {
                found.push_back(Format("{0}: {1} [{2}]", PathOf(label), text, Strings::Join(english, " ")));
            }
        }
    }
    return found;
}

bool ScreenTour::IsALeavingButton(std::string_view path) {
    return NamesALeavingButton(path);
}

bool ScreenTour::ShowsPlayersOwn(const Ref<TextGraphic>& label) {
    return std::ranges::count(PLAYERS_OWN, label->GetSceneObject()->Name()) != 0;
}

void ScreenTour::PlayOutTheBattle() {
    // The back key may have left the battle's menu open over the switch.
    if (IsShowing("BattleMenuView.ResumeButton")) {
        Tap("BattleMenuView.ResumeButton");
    }
    const Ref<Component> autoPlay =
        IsShowing("BattleAutoBattleView.PlayToggle") ? Find("BattleAutoBattleView.PlayToggle") : nullptr;
    const Ref<Toggle> toggle = autoPlay ? autoPlay->GetComponent<Toggle>() : nullptr;
    if (toggle && !toggle->IsOn() && UiDriver::IsReachable(toggle)) {
        User().Tap(toggle);
    }
    // Where the switch is off the server plays each turn as it runs out.
    for (float playedS = 0; playedS < LONGEST_BATTLE_S && Get<GameStateMachine>()->IsInBattle();
         playedS += FRAME_S) {
        Step();
    }
    Settle();
    // The results leave by their own buttons.
    for (int tries = 0; tries < MAX_PRESSES_BEFORE_RESTART && !IsIn<HomeGameState>(); ++tries) {
        const std::vector<Ref<Selectable>> reachable = Reachable();
        const auto leaving = std::ranges::find_if(
            reachable, [](const Ref<Selectable>& widget) { return IsALeavingButton(PathOf(widget)); });
        if (leaving == reachable.end()) {
            return;
        }
        User().Tap(*leaving);
        Settle();
    }
}

void ScreenTour::ComeHome(const std::string& path) {
    if (PressBackHome(path, MAX_PRESSES_BEFORE_RESTART)) {
        return;
    }
    // An arena's battle offers no retreat, and a new start rejoins it: it is played out, as a player would.
    if (Get<GameStateMachine>()->IsInBattle()) {
        PlayOutTheBattle();
        if (PressBackHome(path, MAX_PRESSES_BEFORE_RESTART)) {
            return;
        }
    }
    Restart();
}

void ScreenTour::Reopen(const std::string& path) {
    ComeHome(path);
    const Ref<Selectable> widget = HomeWidget(path);
    ASSERT_TRUE(widget) << "Home shows no " << path << " again. " << DescribeScreen();
    User().Tap(widget);
    Settle();
}

std::vector<std::string> ScreenTour::ButtonsThatItBrings(const std::string& stop) {
    std::set<std::string> home;
    for (const auto& [key, widget] : Buttons()) {
        home.insert(key);
    }
    Reopen(stop);
    std::vector<std::string> keys;
    for (const auto& [key, widget] : Buttons()) {
        if (!home.contains(key)) {
            keys.push_back(key);
        }
    }
    return keys;
}

}  // namespace Taviolo
