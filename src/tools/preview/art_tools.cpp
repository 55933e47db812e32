/*
 * Gives preview scenes their viewing helpers: a loader that steers the viewer light, hides the
 * ground plane and notes which character file comes next, a mouse-driven orbit, a picture shown
 * while Space is held, and the style values of tool buttons. The two components that draw on
 * screen get their place from AddOverlayRect, which makes a new canvas on each call, so they ask
 * once and keep the result. Loaders share the path, the name and the loaded flag through statics,
 * so one loader's update changes what the others read. The orbit works in the late update: input,
 * limits, obstacles, then placement.
 */
#include "tools/preview/art_tools.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"

namespace TechArt {

REGISTER_TYPE(CharacterLoader);
REGISTER_TYPE(ObjectOrbiter);
REGISTER_TYPE(VosselOnScreenAnimFeedback);
REGISTER_TYPE(VosselAPNameOverlay);
REGISTER_TYPE(VosselTavioloLogo);

namespace {

constexpr float FULL_TURN_DEGREES = 360;
/// The orbiter's speeds are for mouse axes that move 0.1 a pixel, and a wheel that moves 0.1 a notch.
constexpr float MOUSE_AXIS_PER_PIXEL = 0.1f;
constexpr float WHEEL_AXIS_PER_NOTCH = 0.1f;
constexpr float ORBIT_STEP = 0.02f;
constexpr float WHEEL_DISTANCE = 5;
constexpr Rect UNIT_LABEL_RECT{10, 10, 200, 20};
/// From the right edge and the bottom edge.
constexpr Vector2 FEEDBACK_CORNER{260, 23};
constexpr Vector2 FEEDBACK_SIZE{40, 40};
// High, so that canvases with a lower order are drawn beneath the overlay.
constexpr int OVERLAY_SORTING_ORDER = 32000;
constexpr const char* TEMPLATE_FILE_EXTENSION = ".xml";

// Held without a closing slash; InstantiateNextCharObject adds one when it joins the name.
Tessark::AppStatic<std::string> s_charStringRootPath{std::string("Assets/_Tessark/Bundles/Game/Units")};
Tessark::AppStatic<std::string> s_charStringname;
Tessark::AppStatic<bool> s_isCharLoaded;
Tessark::AppStatic<std::optional<std::string>> s_lastLoadedCharName;

/// A screen-space overlay on the component's object, whose units are pixels from the bottom left.
Ref<RectTransform> AddOverlayRect(Component& owner, std::string name, const Rect& place) {
    // Each call adds another canvas under the owner, so callers must keep the rect or its graphic
    // instead of calling again. As a child, the overlay also follows the owner's active state.
    const Ref<SceneObject> overlay = SceneObject::Create(owner.Name() + " Overlay", owner.GetTransform());
    const Ref<Canvas> canvas = overlay->AddComponent<Canvas>();
    canvas->SetSortingOrder(OVERLAY_SORTING_ORDER);
    const Ref<SceneObject> object = SceneObject::Create(std::move(name), overlay->GetTransform());
    const Ref<RectTransform> rect = object->GetOrAddComponent<RectTransform>();
    // With both anchors and the pivot on the bottom left corner, the anchored position is the
    // distance from that corner and the size delta is the plain size.
    rect->SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect->SetPivot(Vector2::Zero());
    rect->SetAnchoredPosition({place.x, place.y});
    rect->SetSizeDelta({place.width, place.height});
    return rect;
}

/// Where the segment first enters an axis-aligned box, as a share of its length.
std::optional<float> EntryAlong(Vector3 from, Vector3 to, const Bounds& box) {
    // The box is cut into one slab per axis, and the segment is inside it where the shares of all
    // three overlap. From x 0 to x 10 along the axis, a box from 4 to 6 is entered at share 0.4
    // and left at 0.6, so the result is 0.4. A segment that starts inside gives 0, since enter
    // never falls below its first value.
    float enter = 0;
    float leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float start = from[axis];
        const float step = to[axis] - start;
        const float low = box.Min()[axis];
        const float high = box.Max()[axis];
        // A segment that hardly moves along this axis cannot be divided by its step. It misses if
        // it starts outside the slab; otherwise the axis sets no limit.
        if (std::abs(step) < Math::EPSILON) {
            if (start < low || start > high) {
                return std::nullopt;
            }
            continue;
        }
        float near = (low - start) / step;
        float far = (high - start) / step;
        // A segment that runs towards lower values meets the high side first, so the two shares
        // change places.
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        // The last slab entered lies beyond the first one left: there is no stretch inside all of
        // them.
        if (enter > leave) {
            return std::nullopt;
        }
    }
    return enter;
}

}  // namespace

// --- CharacterLoader

std::string& CharacterLoader::charStringRootPath() {
    return *s_charStringRootPath;
}

std::string& CharacterLoader::charStringname() {
    return *s_charStringname;
}

bool& CharacterLoader::isCharLoaded() {
    return *s_isCharLoaded;
}

std::optional<std::string>& CharacterLoader::lastLoadedCharName() {
    return *s_lastLoadedCharName;
}

void CharacterLoader::OnStart() {
    // These lookups replace whatever references were serialized. The light and the plane are
    // checked for null wherever they are used later, so a scene without them still runs.
    characterGroundPlane = SceneObject::Find(GROUND_PLANE_PATH);
    characterHolderObj = SceneObject::Find(CHARACTER_HOLDER_PATH);
    directionalLightRoot = SceneObject::Find(LIGHT_ROOT_PATH);
    if (directionalLightRoot) {
        dirLightDefaultRotation = directionalLightRoot->GetTransform()->LocalEulerAngles();
    }
    _label =
        AddOverlayRect(*this, "Unit Label", UNIT_LABEL_RECT)->GetSceneObject()->AddComponent<TextGraphic>();
    _label->SetAlignment(Alignment::MiddleLeft);
    _label->SetText(UnitLabelText());
}

void CharacterLoader::OnUpdate() {
    if (directionalLightRoot) {
        if (!disableViewerLight) {
            if (!directionalLightRoot->IsActiveInHierarchy()) {
                directionalLightRoot->SetActive(true);
            }
            const Ref<Transform> light = directionalLightRoot->GetTransform();
            // Only the yaw changes. Turning by itself, the light gains lightRotationSpeed degrees
            // a second: at 25, a frame of 0.02 s adds 0.5. Otherwise it moves towards LightRot by
            // a share of the remaining angle that grows with the clock: 0.3 a frame when the clock
            // reads 10 s.
            const Vector3 angles = light->LocalEulerAngles();
            // The engine reports angles in 0 to 360, so a turning light goes on past the full circle.
            const float yaw = autoRotateLight ? Math::Clamp(angles.y + Time::DeltaS() * lightRotationSpeed,
                                                            0.0f, FULL_TURN_DEGREES)
                                              : Math::LerpAngle(angles.y, static_cast<float>(LightRot),
                                                                Time::UnscaledNowS() * LIGHT_EASE_PER_S);
            light->SetLocalEulerAngles({angles.x, yaw, angles.z});
        } else if (directionalLightRoot->IsActiveSelf()) {
            directionalLightRoot->SetActive(false);
        }
    }
    // Copied on every frame, so a name written straight to the static lasts only until the next
    // update of a loader; set charString instead.
    charStringname() = charString;
    if (_label) {
        _label->SetText(UnitLabelText());
    }
}

// The shared flag alone is not enough: a loader that holds no object itself reads NONE even while
// the flag is set.
std::string CharacterLoader::UnitLabelText() const {
    return "UNIT: " + (isCharLoaded() && internalObjRef ? internalObjRef->Name() : std::string("NONE"));
}

// Returns whether there is a plane at all, not whether this call hid it: a second call still
// returns true.
bool CharacterLoader::LoadEnv() {
    if (!characterGroundPlane) {
        return false;
    }
    if (characterGroundPlane->IsActiveSelf()) {
        characterGroundPlane->SetActive(false);
    }
    return true;
}

void CharacterLoader::UnLoadEnv() {
    if (characterGroundPlane && !characterGroundPlane->IsActiveSelf()) {
        characterGroundPlane->SetActive(true);
    }
}

bool CharacterLoader::InstantiateNextCharObject() {
    // The root names a folder, whose name must not run into the character's.
    const std::string& root = charStringRootPath();
    const std::string separator = root.empty() || root.ends_with('/') ? "" : "/";
    // With the starting root and the name "Hero" this gives
    // "Assets/_Tessark/Bundles/Game/Units/Hero.xml". The path is noted before the cleaning starts,
    // and the log line below reads it back.
    lastLoadedCharName() = root + separator + charStringname() + TEMPLATE_FILE_EXTENSION;
    StartRoutine(CleanOutLastCharacter());
    LogInfo("-------->  " + *lastLoadedCharName());
    return true;
}

// The destruction comes first, and the frame's wait after it keeps the routine alive until the
// next frame.
Routine CharacterLoader::CleanOutLastCharacter() {
    DestroyLastCharObject();
    co_await Wait::NextFrame{};
}

void CharacterLoader::DestroyLastCharObject() {
    // Needs both the object and the shared flag, then clears both, so a repeated call does
    // nothing. The reference is dropped last because the destruction goes through it.
    if (internalObjRef && isCharLoaded()) {
        internalObjRef->DestroyNow();
        isCharLoaded() = false;
        internalObjRef = nullptr;
    }
}

// --- ObjectOrbiter

float ObjectOrbiter::ClampAngle(float angle, float min, float max) {
    // Takes off or adds one turn at most before the limits apply: with limits -20 and 80, 370
    // becomes 10 and -370 becomes -10, while 725 becomes 365 and ends at 80.
    if (angle < -FULL_TURN_DEGREES) {
        angle += FULL_TURN_DEGREES;
    }
    if (angle > FULL_TURN_DEGREES) {
        angle -= FULL_TURN_DEGREES;
    }
    return Math::Clamp(angle, min, max);
}

// The starting pose and distance are kept before anything moves, since the reset on R goes back to
// them.
void ObjectOrbiter::OnStart() {
    defaultPos = GetTransform()->Position();
    defaultRot = GetTransform()->Rotation();
    defaultDist = distance;
    SetCamera();
}

// Takes the orbit's angles from the object's present rotation: x holds the yaw, y the pitch. The
// transform must therefore have its rotation before this is called.
void ObjectOrbiter::SetCamera() {
    const Vector3 angles = GetTransform()->EulerAngles();
    x = angles.y;
    y = angles.x;
    distance = defaultDist;
}

void ObjectOrbiter::OnLateUpdate() {
    if (Input::WasReleased(Key::R)) {
        // The pose goes onto the transform first, because SetCamera reads the angles back from it.
        // With a target, the steps below then place the object again from those angles and the
        // starting distance.
        position = defaultPos;
        rotation = defaultRot;
        GetTransform()->SetPosition(position);
        GetTransform()->SetRotation(rotation);
        SetCamera();
    }
    // The reset above works without a target; turning and zooming need one.
    if (!target) {
        return;
    }
    if (Input::IsHeld(MouseButton::Left)) {
        // Ten pixels make 1 on the axis. At distance 5 and the default speeds that turns the yaw
        // by 1 * 120 * 5 * 0.02 = 12 degrees and the pitch by 1 * 200 * 0.02 = 4.
        const Vector2 axes = Input::MouseDelta() * MOUSE_AXIS_PER_PIXEL;
        // The yaw speed grows with the distance.
        x += axes.x * xSpeed * distance * ORBIT_STEP;
        y -= axes.y * ySpeed * ORBIT_STEP;
    }
    // Applied on every frame, not just during a drag, so that changed limits take effect at once.
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    rotation = Quaternion::Euler(y, x, 0);
    // One notch changes the distance by 0.1 * 5 = 0.5, and scrolling up comes nearer.
    distance = Math::Clamp(distance - Input::WheelDelta().y * WHEEL_AXIS_PER_NOTCH * WHEEL_DISTANCE,
                           distanceMin, distanceMax);
    // The object has not moved yet in this frame, so the segment ends where the previous placement
    // or the reset left it.
    if (const std::optional<float> hit = LineCast(target->Position(), GetTransform()->Position())) {
        // Kept: what stands in the way pulls the orbit in until the wheel or the reset moves it again.
        distance -= *hit;
    }
    // Steps back from the target along the view direction, which keeps the target in the middle of
    // the view.
    position = rotation * Vector3{0, 0, -distance} + target->Position();
    GetTransform()->SetRotation(rotation);
    GetTransform()->SetPosition(position);
}

std::optional<float> ObjectOrbiter::LineCast(Vector3 from, Vector3 to) const {
    // The engine has no physics scene: the meshes' bounds stand in for colliders, those of the target and of
    // the orbiter itself aside.
    std::optional<float> nearest;
    // EntryAlong gives shares of the segment; multiplied by this length they become distances in
    // scene units.
    const float length = Distance(from, to);
    // Walks a copy of the scene list, so a change to the engine's own list does not upset the
    // loop.
    for (const Ref<Scene>& scene : std::vector(Scene::All())) {
        if (!scene || !scene->IsLoaded()) {
            continue;
        }
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<MeshRenderer>& renderer : root->GetComponentsInChildren<MeshRenderer>()) {
                const Ref<Transform> place = renderer->GetTransform();
                if (place->IsChildOf(*target) || place->IsChildOf(*GetTransform())) {
                    continue;
                }
                if (const std::optional<float> share = EntryAlong(from, to, renderer->WorldBounds())) {
                    // Keeps the smallest distance: on a segment of length 10, boxes entered at
                    // shares 0.7 and 0.4 give 4. With no box in the way the result stays empty.
                    nearest = std::min(nearest.value_or(length), *share * length);
                }
            }
        }
    }
    return nearest;
}

// --- VosselOnScreenAnimFeedback

void VosselOnScreenAnimFeedback::OnUpdate() {
    status = Input::IsHeld(Key::Space);
    // Without a texture nothing shows and no overlay is made, though status still follows the key.
    const bool shows = status && img;
    // On a screen 1920 pixels wide the corner is at x 1660, y 23, and the picture reaches to 1700
    // and 63.
    const Vector2 corner{static_cast<float>(Screen::Width()) - FEEDBACK_CORNER.x, FEEDBACK_CORNER.y};
    // Made on the first press that has a picture to show, then kept and switched on and off.
    if (shows && !_picture) {
        const Rect place{corner.x, corner.y, FEEDBACK_SIZE.x, FEEDBACK_SIZE.y};
        _picture = AddOverlayRect(*this, "Feedback", place)->GetSceneObject()->AddComponent<RawImage>();
    }
    if (_picture) {
        // Set on every frame, so a texture exchanged while the scene runs shows up without a new
        // overlay.
        _picture->SetTexture(img);
        _picture->GetSceneObject()->SetActive(shows);
        // Placed from the right edge on every frame, so that it follows the window when it changes shape.
        if (const auto rect = _picture->GetSceneObject()->GetComponent<RectTransform>()) {
            rect->SetAnchoredPosition(corner);
        }
    }
}

void VosselOnScreenAnimFeedback::OnDestroy() {
    _picture = nullptr;
}

// --- TechArtGUIStyle

void TechArtGUIStyle::initColors() {
    // The position in this list is the flavour's number, which ColorOf uses as its index. The last
    // one is fully transparent.
    button_text_colors = {Color(1, 1, 1, 1),
                          Color(0.78f, 0.87f, 0.98f, 1),
                          Color(0.7f, 0.96f, 0.9f, 1),
                          Color(0.78f, 0.99f, 0.76f, 1),
                          Color(0.33f, 0.33f, 0.25f, 1),
                          Color(0, 0, 0, 1),
                          Color(0.94f, 0.82f, 0.82f, 1),
                          Color(1, 0.84f, 0.97f, 1),
                          Color(0, 0, 0, 0)};
}

// A number outside 0 to 8 gives transparent text instead of reading past the array.
Color TechArtGUIStyle::ColorOf(int flavour) const {
    return flavour >= 0 && flavour < FLAVOUR_COUNT ? button_text_colors[flavour] : Color(0, 0, 0, 0);
}

// The base of the other styles, which change some of its values; a change here reaches them too
// unless they set that value themselves. Flavour 2 is named "sv_label_2".
TechArtStyle TechArtGUIStyle::basicButton(int flavour, float width) const {
    return {.Name = "sv_label_" + std::to_string(flavour),
            .StylePadding = {.Left = 4, .Right = 4, .Top = 5, .Bottom = 5},
            .Margin = {.Left = 3, .Right = 3, .Top = 4, .Bottom = 4},
            .Border = {.Left = 12, .Right = 12, .Top = 6, .Bottom = 6},
            .ContentOffset = Vector2::Zero(),
            .TextAlignment = Alignment::MiddleCenter,
            .FontSize = 12,
            .WordWrap = false,
            .Bold = true,
            .TextColor = ColorOf(flavour),
            .FixedHeight = 0,
            .FixedWidth = width};
}

// Differs from the basic button only in its padding, as the font size is the same.
TechArtStyle TechArtGUIStyle::smallButton(int flavour, float width) const {
    TechArtStyle style = basicButton(flavour, width);
    style.FontSize = 12;
    style.StylePadding = {.Left = 3, .Right = 4, .Top = 2, .Bottom = 4};
    return style;
}

TechArtStyle TechArtGUIStyle::bigButton(int flavour, float width) const {
    TechArtStyle style = basicButton(flavour, width);
    style.FontSize = 16;
    style.StylePadding = {.Left = 8, .Right = 8, .Top = 4, .Bottom = 6};
    return style;
}

// Starts from the big button in the default flavour, so the name stays "sv_label_2" and the text
// bold at size 16. The flavour asked for changes the text colour alone.
TechArtStyle TechArtGUIStyle::outBox(int flavour) const {
    TechArtStyle style = bigButton(DEFAULT_FLAVOUR, 0);
    style.StylePadding = {.Left = 6, .Right = 6, .Top = 8, .Bottom = 8};
    style.Margin = {.Left = 3, .Right = 9, .Top = 9, .Bottom = 10};
    style.TextColor = ColorOf(flavour);
    return style;
}

TechArtStyle TechArtGUIStyle::outBox(int flavour, [[maybe_unused]] float width) const {
    return outBox(flavour);
}

}  // namespace TechArt
