// The part of `Journey` that finds widgets, reads them and touches them.

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/services/splash_screen.h"
#include "engine/assets/templates/field_path.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_field.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/input/input_system.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "support/journey.h"
#include "support/layout_findings.h"

namespace Taviolo {
namespace {

// Turns paths written by a test into live widgets, reads what those widgets show and performs the
// user's gestures on them. Slashes split a path into parts: the first part names a showing view,
// each later part a descendant, and the dotted steps within a part follow fields. A step that
// leads nowhere throws this exception, which Reach takes as "not yet" and keeps waiting, and which
// IsShowing may turn into false. Named taps go through Reach before the gesture and Settle after
// it, then are noted in the way, a list of taps that holds good while it accounts for every
// gesture since StartTheWay.
class NoSuchWidget : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// "Row[2]" is "Row" and 2.
std::pair<std::string, std::optional<size_t>> SplitIndex(const std::string& step) {
    // For "Row[2]" the bracket is at 3, so the name is "Row" and stoul reads "2]", stopping at the
    // bracket. Brackets without a number make stoul throw a logic error, which is no NoSuchWidget,
    // so Reach does not take it for a widget that is still to come.
    const size_t bracket = step.find('[');
    if (bracket == std::string::npos) {
        return {step, std::nullopt};
    }
    return {step.substr(0, bracket), std::stoul(step.substr(bracket + 1))};
}

// A field may refer to a whole scene object or to one of its components. The transform stands in
// for the object, so that callers handle components alone; a null result makes FollowFields throw.
Ref<Component> AsComponent(const Ref<Object>& object) {
    if (const auto sceneObject = Cast<SceneObject>(object)) {
        return sceneObject->GetTransform();
    }
    return Cast<Component>(object);
}

/// The fields of all the components of one object.
std::vector<Field> FieldsAt(const Component& component) {
    // Siblings are included so that a step can name a field of any component on the object,
    // whichever of them the path arrived at.
    std::vector<Field> fields;
    for (const Ref<Component>& sibling : component.GetSceneObject()->Components()) {
        Lists::Append(fields, FieldPath::Reachable(*sibling));
    }
    return fields;
}

/// Follows "Field[1].Field" through records, lists and the widgets that they refer to.
Ref<Component> FollowFields(Ref<Component> widget, std::span<const std::string> steps) {
    // The fields to search and the widget to return move separately: a record replaces the fields
    // but leaves the widget, since a record is no component. With no steps the widget comes back
    // as it was given.
    std::vector<Field> fields = FieldsAt(*widget);
    for (const std::string& step : steps) {
        const auto [name, index] = SplitIndex(step);
        std::optional<Value> value = FieldPath::Resolve(fields, name);
        // An index needs a list that is long enough: "Rows[2]" on a list of two fails here, as 2
        // >= 2. A list named without an index passes this check but fails below, being neither a
        // record nor a reference.
        if (!value || (index && (value->Kind() != ValueKind::List || *index >= value->Size()))) {
            throw NoSuchWidget(Format("there is no field {0}", step));
        }
        if (index) {
            value = value->Element(*index);
        }
        // A path that ends on a record returns the last widget passed on the way to it.
        if (value->Kind() == ValueKind::Record) {
            fields = value->Fields();
            continue;
        }
        widget = value->Kind() == ValueKind::Reference ? AsComponent(value->GetReference()) : nullptr;
        if (!widget) {
            throw NoSuchWidget(Format("{0} holds no widget", step));
        }
        fields = FieldsAt(*widget);
    }
    return widget;
}

/// An active descendant, by its name or the class of one of its components.
Ref<Component> FindBelow(const Ref<Component>& widget, const std::string& step) {
    const auto [name, index] = SplitIndex(step);
    // The matches are transforms, even where a component's class gave the match, so a step after a
    // slash yields the transform of the object and not that component.
    const auto matches =
        Lists::Filter(widget->GetComponentsInChildren<Transform>(), [&](const Ref<Transform>& part) {
            const auto isOfClass = [&](const Ref<Component>& component) {
                return component->GetType().Name() == name;
            };
            // The search takes in the starting object itself, which has to be left out for the
            // result to lie below it.
            return part != widget->GetTransform() &&
                   (part->Name() == name || Lists::Any(part->GetSceneObject()->Components(), isOfClass));
        });
    // A step without an index means the first match. "Row[2]" needs at least three matches,
    // counted in the order in which the search returns them.
    if (index.value_or(0) >= matches.size()) {
        throw NoSuchWidget(Format("there is no {0}", step));
    }
    return matches[index.value_or(0)];
}

/// A label's text as the screen's code wrote it, with what it shows as typed (a player's name, a chat line)
/// out of its verbatim spans, so that a journey compares a name with the name and the game's tags stay.
std::string Written(const TextGraphic& label) {
    static constexpr std::string_view START = "<noparse>";
    static constexpr std::string_view END = "</noparse>";
    const std::string_view text = label.Text();
    // Without rich text the tags are ordinary characters that the player sees, so nothing is taken
    // out.
    if (!label.IsRichText()) {
        return std::string(text);
    }
    std::string written;
    bool isVerbatim = false;
    for (size_t index = 0; index < text.size();) {
        const auto isAt = [&](std::string_view tag) {
            return Strings::EqualsIgnoreCase(text.substr(index, tag.size()), tag);
        };
        // "<b><noparse>Ann</noparse></b>" becomes "<b>Ann</b>". An opening tag inside a verbatim
        // span is kept as typed text, whereas a closing tag is dropped wherever it stands.
        if (isAt(END)) {
            isVerbatim = false;
            index += END.size();
        } else if (!isVerbatim && isAt(START)) {
            isVerbatim = true;
            index += START.size();
        } else {
            written += text[index++];
        }
    }
    return written;
}

/// The labels that a player sees: drawn, with a text, and not faded out by their colour or by a group above
/// them, as the rows that a list keeps in its pool are.
std::vector<Ref<TextGraphic>> LabelsAt(const Ref<Component>& widget) {
    return Lists::Filter(widget->GetComponentsInChildren<TextGraphic>(), [](const Ref<TextGraphic>& label) {
        // The three alphas are multiplied, so a zero in any of them hides the label: a label of
        // alpha 1 in a group of alpha 0 gives 0 and is left out.
        return label->IsEnabled() && label->GetSceneObject()->IsActiveInHierarchy() &&
               !label->Text().empty() &&
               label->GetColor().a * label->TintAlpha() *
                       CanvasGroup::EffectOn(*label->GetTransform()).alpha >
                   0.0f;
    });
}

}  // namespace

std::vector<Ref<AView>> Journey::ShowingViews() const {
    return Lists::Filter(Get<ViewController>()->Views(), [](const Ref<AView>& view) {
        return view && view->HasFields() && view->IsShowing();
    });
}

// Where several showing views have the same type, the last in the controller's order is taken.
// Null means that none is showing.
Ref<AView> Journey::View(std::string_view viewName) const {
    const auto views =
        Lists::Filter(ShowingViews(), [&](const Ref<AView>& view) { return view->TypeName() == viewName; });
    return views.empty() ? nullptr : views.back();
}

// In "Shop.Rows[1].Button/Icon", Shop is looked up among the showing views, Rows[1] and Button are
// followed as fields, and Icon is then searched for below the button. The result is thus a field's
// component or, after a bare slash step, a transform.
Ref<Component> Journey::Find(std::string_view path) const {
    Ref<Component> widget;
    for (const std::string& part : Strings::Split(path, '/')) {
        const std::vector<std::string> steps = Strings::Split(part, '.');
        // The widget is null for the first part alone, which is how a view's name is told from a
        // descendant's.
        if (widget) {
            widget = FindBelow(widget, steps.front());
        } else if (const Ref<AView> view = View(steps.front())) {
            widget = view->GetSceneObject()->GetTransform();
        } else {
            throw NoSuchWidget(Format("{0} is not showing", steps.front()));
        }
        widget = FollowFields(widget, std::span(steps).subspan(1));
    }
    return widget;
}

Rect Journey::OnScreen(std::string_view path) const {
    return OnScreen(Find(path));
}

// The widget has to sit on a RectTransform; models in the world are measured by ModelOnScreen
// instead.
Rect Journey::OnScreen(const Ref<Component>& widget) {
    return Cast<RectTransform>(widget->GetTransform())->ScreenBounds();
}

std::vector<Ref<Camera>> Journey::CamerasOnScreen() {
    // Drawn as the frame draws them: by depth, those of one depth in the order they came, and each that
    // clears the picture hides all that those before it drew. A camera that draws to a texture shows only
    // through a picture of the screen.
    std::vector<Ref<Camera>> drawn;
    for (Camera* camera : Camera::All()) {
        if (!camera->IsOverlay && !camera->TargetTexture()) {
            drawn.emplace_back(camera);
        }
    }
    // The sort has to be stable, as cameras of equal depth would otherwise lose the order in which
    // they came.
    std::ranges::stable_sort(drawn, {}, [](const Ref<Camera>& camera) { return camera->Depth; });
    const auto last = std::ranges::find_if(drawn.rbegin(), drawn.rend(),
                                           [](const Ref<Camera>& camera) { return camera->ClearsColor; });
    // Searching from the back finds the last camera that clears. Its base() points one past it, so
    // std::prev keeps that camera and erases those before it: of four cameras where the first and
    // third clear, the third and fourth remain. If none clears, all stay.
    if (last != drawn.rend()) {
        drawn.erase(drawn.begin(), std::prev(last.base()));
    }
    return drawn;
}

std::optional<Rect> Journey::ModelOnScreen(const Ref<MeshRenderer>& renderer) {
    return ModelDrawnAt(renderer, true);
}

// The union of all the models below the root, without cutting at the picture's edges, so that a
// caller can tell how far they stick out. Empty if no camera draws any of them.
std::optional<Rect> Journey::ModelsPastTheScreen(const Ref<Transform>& root) {
    std::optional<Rect> bounds;
    for (const auto& renderer : root->GetComponentsInChildren<MeshRenderer>()) {
        if (const std::optional<Rect> drawn = ModelDrawnAt(renderer, false)) {
            bounds = bounds ? bounds->Union(*drawn) : *drawn;
        }
    }
    return bounds;
}

std::vector<Rect> Journey::ModelPartsPastTheScreen(const Ref<Transform>& root) {
    std::vector<Rect> parts;
    for (const auto& renderer : root->GetComponentsInChildren<MeshRenderer>()) {
        if (const std::optional<Rect> drawn = ModelDrawnAt(renderer, false)) {
            parts.push_back(*drawn);
        }
    }
    return parts;
}

// Joins what each camera on the screen sees of the model, skipping cameras whose culling mask
// leaves out its layer. A disabled renderer or one without a mesh has no bounds, which differs
// from bounds of no size.
std::optional<Rect> Journey::ModelDrawnAt(const Ref<MeshRenderer>& renderer, bool clipped) {
    if (!renderer->IsActiveAndEnabled() || !renderer->GetMesh()) {
        return std::nullopt;
    }
    std::optional<Rect> bounds;
    for (const Ref<Camera>& camera : CamerasOnScreen()) {
        if (camera->CullingMask.Contains(renderer->GetSceneObject()->Layer())) {
            if (const std::optional<Rect> drawn = ModelSeenBy(*renderer, *camera, clipped)) {
                bounds = bounds ? bounds->Union(*drawn) : *drawn;
            }
        }
    }
    return bounds;
}

// Projects the corners of the triangles rather than the mesh's bounding box, so the result fits
// the shape that is drawn and vertices that no triangle uses do not widen it.
std::optional<Rect> Journey::ModelSeenBy(const MeshRenderer& renderer, const Camera& camera, bool clipped) {
    const MeshData& mesh = renderer.GetMesh()->Data();
    const Matrix4 toWorld = renderer.GetTransform()->LocalToWorld();
    const Matrix4 toView = camera.WorldToView();
    const float nearest = camera.NearClip;
    std::vector<Vector3> world;
    std::vector<float> depth;
    world.reserve(mesh.vertices.size());
    depth.reserve(mesh.vertices.size());
    for (const MeshVertex& vertex : mesh.vertices) {
        world.push_back(toWorld.MultiplyPoint(vertex.position));
        depth.push_back(toView.MultiplyPoint(world.back()).z);
    }
    std::optional<Rect> bounds;
    // The first point starts the bounds. Beginning with a default Rect would pull the screen's
    // origin into every result.
    const auto take = [&](Vector3 point) {
        const Vector2 screen = camera.WorldToScreenPoint(point).XY();
        const Rect dot{screen.x, screen.y, 0, 0};
        bounds = bounds ? bounds->Union(dot) : dot;
    };
    // What lies behind the near plane is not drawn: a triangle that crosses it, as a floor that runs on
    // under the camera, is drawn up to the line where the plane cuts it.
    const std::span<const uint32_t> indices = mesh.IndicesOf(0);
    // Walks the three edges of each triangle, the last one wrapping from corner 2 to corner 0.
    // Leftover indices that make no full triangle are ignored, and so is an edge with an index
    // past the vertices.
    for (size_t first = 0; first + 2 < indices.size(); first += 3) {
        for (size_t corner = 0; corner < 3; ++corner) {
            const uint32_t one = indices[first + corner];
            const uint32_t next = indices[first + (corner + 1) % 3];
            if (one >= world.size() || next >= world.size()) {
                continue;
            }
            if (depth[one] >= nearest) {
                take(world[one]);
            }
            // One end lies before the plane and the other behind it, so the depths differ and the
            // division is sound. With the plane at 0.3 and depths of 0.1 and 1.1, along is 0.2 /
            // 1.0, and the point taken lies a fifth of the way.
            if ((depth[one] >= nearest) != (depth[next] >= nearest)) {
                const float along = (nearest - depth[one]) / (depth[next] - depth[one]);
                take(world[one] + (world[next] - world[one]) * along);
            }
        }
    }
    // Unclipped callers get the bounds even where these lie wholly outside the picture or have no
    // width.
    if (!bounds || !clipped) {
        return bounds;
    }
    const Vector2 size = camera.PixelSize();
    const Rect drawn = bounds->Intersection(Rect{0, 0, size.x, size.y});
    // A model that merely touches the edge, or is seen as a line, counts as not on the screen.
    if (drawn.width <= 0 || drawn.height <= 0) {
        return std::nullopt;
    }
    return drawn;
}

// Gives an empty Rect when nothing is drawn, where the calls for a single model give no value.
Rect Journey::ModelsOnScreen(const Ref<Transform>& root) {
    std::optional<Rect> bounds;
    for (const auto& renderer : root->GetComponentsInChildren<MeshRenderer>()) {
        if (const std::optional<Rect> drawn = ModelOnScreen(renderer)) {
            bounds = bounds ? bounds->Union(*drawn) : *drawn;
        }
    }
    return bounds.value_or(Rect{});
}

bool Journey::IsShowing(std::string_view path) const {
    // The name ends at the first dot or slash; with neither, the whole path is the view's name.
    const std::string_view viewName = path.substr(0, path.find_first_of("./"));
    if (!View(viewName)) {
        return false;
    }
    // A misspelt field is the test's mistake, but an object may well be missing.
    Find(path.substr(0, path.find('/')));
    // For "Shop.Rows/Icon" the call above has already thrown if Rows is no field of Shop, so what
    // is caught here comes from the part after the slash. An object that is found but inactive
    // also gives false.
    try {
        return Find(path)->GetSceneObject()->IsActiveInHierarchy();
    } catch (const NoSuchWidget&) {
        return false;
    }
}

// The path has to end on a field that refers to the control itself, because a slash step yields a
// transform, which is no Selectable.
bool Journey::IsInteractable(std::string_view path) const {
    return Cast<Selectable>(Find(path))->IsInteractable();
}

std::string Journey::Text(std::string_view path) const {
    const Ref<Component> widget = Find(path);
    // A text field answers with its own text, not passed through Written. Any other widget needs a
    // label on it or below it.
    if (const Ref<TextField> field = widget->GetComponent<TextField>()) {
        return field->Text();
    }
    return Written(*widget->GetComponentInChildren<TextGraphic>());
}

std::vector<Ref<TextGraphic>> Journey::ShownLabels() const {
    std::vector<Ref<TextGraphic>> labels;
    for (const Ref<AView>& view : ShowingViews()) {
        Lists::Append(labels, LabelsAt(view->GetSceneObject()->GetTransform()));
    }
    return labels;
}

// An empty path stands for the whole screen, that is, the labels of all the showing views.
std::vector<std::string> Journey::Texts(std::string_view path) const {
    const std::vector<Ref<TextGraphic>> labels = path.empty() ? ShownLabels() : LabelsAt(Find(path));
    return Lists::Transform(labels, [](const Ref<TextGraphic>& label) { return Written(*label); });
}

// The text has to lie within one label, and the game's tags count: "Buy 2" is not found in "Buy
// <b>2</b>".
bool Journey::Shows(std::string_view text) const {
    return Lists::Any(Texts(), [text](const std::string& shown) { return Strings::Contains(shown, text); });
}

std::string Journey::Localize(std::string_view key) const {
    return Get<LocalizationManager>()->Localize(key);
}

// Goes through the views from last to first, so the controls of the view that View would prefer
// come first. Being interactable does not mean that a tap gets through; Reachable filters for
// that.
std::vector<Ref<Selectable>> Journey::Interactable() const {
    std::vector<Ref<Selectable>> interactable;
    const std::vector<Ref<AView>> views = ShowingViews();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        for (const Ref<Selectable>& widget :
             (*view)->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            if (widget->IsInteractable()) {
                interactable.push_back(widget);
            }
        }
    }
    return interactable;
}

std::vector<Ref<Selectable>> Journey::Reachable() const {
    return Lists::Filter(Interactable(),
                         [](const Ref<Selectable>& widget) { return UiDriver::IsReachable(widget); });
}

// Controls that a tap would land on but that are switched off, in the same order of views as
// Interactable.
std::vector<Ref<Selectable>> Journey::ReachableButOff() const {
    std::vector<Ref<Selectable>> off;
    const std::vector<Ref<AView>> views = ShowingViews();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        for (const Ref<Selectable>& widget :
             (*view)->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            if (widget->IsActiveAndEnabled() && !widget->IsInteractable() && UiDriver::IsReachable(widget)) {
                off.push_back(widget);
            }
        }
    }
    return off;
}

// Stops at the first control within reach, where Reachable would test them all.
bool Journey::CanTapAnything() const {
    return std::ranges::any_of(Interactable(),
                               [](const Ref<Selectable>& widget) { return UiDriver::IsReachable(widget); });
}

std::string Journey::DescribeScreen() const {
    // Resolved leniently so that a description can be given even when there is no state machine;
    // the state then reads "none".
    const Ref<GameStateMachine> machine = Game().TryResolve<GameStateMachine>();
    const Ref<AGameState> state = machine ? machine->Current() : nullptr;
    const auto views =
        Lists::Transform(ShowingViews(), [](const Ref<AView>& view) { return view->TypeName(); });
    return Format("State: {0}. Views: {1}. Texts: {2}", state ? state->GetType().Name() : "none",
                  Strings::Join(views, ", "), Strings::Join(Texts(), " | "));
}

void Journey::ExpectUnaskedAdEndsChangeNothing(std::string_view where) {
    // Compares the state and the names of the views, leaving out the texts, which may change by
    // themselves during the wait.
    const auto screen = [this] {
        const Ref<AGameState> state = Get<GameStateMachine>()->Current();
        const auto views =
            Lists::Transform(ShowingViews(), [](const Ref<AView>& view) { return view->TypeName(); });
        return Format("{0}: {1}", state ? state->GetType().Name() : "none", Strings::Join(views, ", "));
    };
    const std::string before = screen();
    // Sent past `Dispatch`: they tell the client nothing of the player.
    Get<DispatchSystem>()->Dispatch(DKelvoSdkShowInterstitialAction{InterstitialAdState::COMPLETE});
    Get<DispatchSystem>()->Dispatch(DKelvoSdkPlacementShownAction{});
    // Leaves time for a reaction that does not come at once; comparing straight away could miss
    // it.
    Wait(1);
    EXPECT_EQ(screen(), before) << where << ": the ads' own ends changed the screen";
}

bool Journey::TakesAPressNow(const Ref<Component>& widget) const {
    return TakesAPressAt(UiDriver::PointOn(widget));
}

bool Journey::TakesAPressAt(Vector2 point) const {
    const Ref<InputSystem> input = Game().TryResolve<InputSystem>();
    // With no input module there is nothing to hold a press back, so the answer is yes.
    if (!input || !input->InputModule()) {
        return true;
    }
    // A player who sees a popup come does not tap it before it has shown a moment.
    return input->InputModule()->WouldTakePress(point, GraphicRaycaster::Raycast(point));
}

// Calls find anew at each check, so a widget that appears late or is replaced during the wait is
// still picked up. The widget returned has passed both tests: a tap can get to it, and the input
// module would take a press there now.
Ref<Component> Journey::Reach(const std::function<Ref<Component>()>& find, std::string_view what) {
    Ref<Component> widget;
    std::string obstacle;
    const auto isReachable = [&] {
        try {
            widget = find();
        } catch (const NoSuchWidget& error) {
            // Keeps the latest reason, so that a failed wait can tell what stood in the way at the
            // end.
            obstacle = error.what();
            return false;
        }
        const testing::AssertionResult result = UiDriver::CanReach(widget);
        obstacle = result.message();
        return static_cast<bool>(result) && TakesAPressNow(widget);
    };
    // A runtime error out of the wait is thrown again with that reason added to its message.
    try {
        WaitUntil(isReachable, what);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(Format("{0}\nOut of reach: {1}", error.what(), obstacle));
    }
    return widget;
}

Ref<Component> Journey::Reach(std::string_view path) {
    return Reach([&] { return Find(path); }, path);
}

void Journey::Tap(std::string_view path) {
    // Read before the tap, since TakeTheWay needs the count from before the gesture to tell
    // whether exactly one was made.
    const size_t before = _user.Gestures();
    _tapping = path;
    Tap(Reach(path));
    TakeTheWay(before, std::string(path));
}

void Journey::TakeTheWay(size_t gesturesBefore, std::string tap) {
    // If the count rose by anything but one, the tap is not noted. The way's own count then falls
    // behind the user's, and TheWayFromTheStart gives nothing.
    if (_user.Gestures() == gesturesBefore + 1) {
        _way.push_back(std::move(tap));
        ++_wayGestures;
    }
}

// The way is given out if it explains every gesture since the start. Starting at 5 with two noted
// taps, a count of 7 fits, as 7 - 5 = 2; one further gesture that was not noted makes it 3, and
// the result is empty.
std::optional<std::vector<std::string>> Journey::TheWayFromTheStart() const {
    if (_user.Gestures() - _wayGesturesAtStart != _wayGestures) {
        return std::nullopt;
    }
    return _way;
}

// The user's count runs on, so its present value is kept as the base. All three fields have to be
// reset together, or the comparison in TheWayFromTheStart fails.
void Journey::StartTheWay() {
    _way.clear();
    _wayGestures = 0;
    _wayGesturesAtStart = _user.Gestures();
}

// Waits for this very widget without looking it up again. A direct call is not noted in the way;
// the overload for paths and TapText do that themselves.
void Journey::Tap(const Ref<Component>& target) {
    _user.Tap(Reach([&] { return target; }, "the widget"));
    Settle();
}

void Journey::TapTwiceWhileTheAnswerIsLate(std::string_view path, const std::string& call) {
    constexpr float LATE_S = 1.0f;
    constexpr float BETWEEN_TAPS_S = 0.1f;
    // The delay has to be in place before the first tap, which may send the call at once. The
    // second tap follows after 0.1 s, well within the 1 s for which the answer is held back.
    _server.Inject(call, Fault::Delay(TimeSpan::FromSeconds(LATE_S)));
    // Found without waiting, so the button has to be on the screen already. The taps go straight
    // to the user, without Settle and without being noted in the way.
    const Ref<Component> button = Find(path);
    _user.Tap(button);
    Wait(BETWEEN_TAPS_S);
    try {
        _user.Tap(button);
    } catch (const std::exception&) {
        // The scrim of the first tap may take the second before it reaches the button.
    }
}

void Journey::TapText(std::string_view text) {
    const auto find = [&] {
        Ref<Component> topMost;
        for (const Ref<AView>& view : ShowingViews()) {
            for (const Ref<TextGraphic>& label : LabelsAt(view->GetSceneObject()->GetTransform())) {
                // The label's whole text has to match, unlike in Shows. Later matches overwrite
                // earlier ones, so the last label of the last view wins.
                if (Written(*label) == text) {
                    // The control around the label is tapped where there is one, otherwise the
                    // label itself.
                    const Ref<Component> control = label->GetComponentInParent<Selectable>();
                    topMost = control ? control : label;
                }
            }
        }
        // Thrown rather than returning null, so that Reach goes on waiting for the text.
        return topMost ? topMost : throw NoSuchWidget("no label reads so");
    };
    const size_t before = _user.Gestures();
    Tap(Reach(find, Format("the text \"{0}\"", text)));
    // The prefix marks the entry as a text, so that it can be told from a path.
    TakeTheWay(before, std::string(TAPPED_TEXT) + std::string(text));
}

// Typing, like Drag and PressBack, is not noted in the way.
void Journey::TypeInto(std::string_view path, std::string_view text) {
    _user.Type(Reach(path), text);
    Settle();
}

void Journey::Drag(std::string_view path, Vector2 offset) {
    _user.Drag(Reach(path), offset);
    Settle();
}

void Journey::PressBack() {
    _user.PressBack();
    Settle();
}

void Journey::Screenshot(const std::string& name) {
    // Does nothing unless the environment variable names a folder, so journeys can call this
    // freely.
    if (const char* folder = std::getenv("SCREENSHOTS")) {
        SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
    }
}

// Calls back with the screen already resized but with no frame waited for, so the callback has to
// wait itself if it needs the new layout. Desktop shapes are left out unless the field or the
// environment variable, set to exactly "1", asks for them.
void Journey::AtEveryShape(const std::function<void(const std::string& shape)>& atShape, int height) {
    const int nativeWidth = Screen::NativeWidth();
    const int nativeHeight = Screen::NativeHeight();
    const char* desktop = std::getenv("LAYOUT_DESKTOP_SHAPES");
    const bool atDesktop = _atDesktopShapes || (desktop != nullptr && std::string_view(desktop) == "1");
    for (const ScreenShape& shape : SCREEN_SHAPES) {
        if (shape.IsDesktops && !atDesktop) {
            continue;
        }
        // The height stays fixed and the width follows: a shape of 16 by 9 at a height of 1080 is
        // 1920 wide.
        Screen::SetNativeSize(height * shape.Wide / shape.High, height);
        atShape(std::string(shape.Name));
    }
    Screen::SetNativeSize(nativeWidth, nativeHeight);
}

void Journey::PhotographAtEveryShape(const std::string& name, int height, float settle) {
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(settle);
            Screenshot(name + "_" + shape);
        },
        height);
    // The native size has just been restored, and the layout needs time to follow it before the
    // journey goes on.
    Wait(settle);
}

void Journey::PhotographNewViews() {
    // Leaves before any view is marked, so those showing under the splash screen are still
    // photographed by a later call.
    if (SplashScreen::Instance()) {
        return;
    }
    for (const Ref<AView>& view : ShowingViews()) {
        // The insertion succeeds once per type name, so a second view of the same type, or the
        // same view shown again, gives no new picture.
        if (_photographedViews.insert(view->TypeName()).second) {
            Screenshot(view->TypeName());
        }
    }
}

}  // namespace Taviolo
