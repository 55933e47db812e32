#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/alignment.h"
#include "framework/tessark.h"

namespace Engine {
class Canvas;
class RawImage;
class TextGraphic;
class Texture;
}  // namespace Engine

/// Components that artists place in preview and art scenes. They work on scene objects and the raw input, and
/// draw their few words and pictures on an overlay of their own.
namespace TechArt {

using namespace Engine;

/// Scaffolding of a character viewer: the viewer light, the ground plane, the character to load and its name
/// on screen.
class CharacterLoader final : public Component {
public:
    static constexpr const char* GROUND_PLANE_PATH = "Environment/Plane";
    static constexpr const char* CHARACTER_HOLDER_PATH = "Character_Holder";
    static constexpr const char* LIGHT_ROOT_PATH = "Environment/DirLightRoot";
    static constexpr float LIGHT_EASE_PER_S = 0.03f;

    SERIALIZED(bool, disableViewerLight);
    SERIALIZED(int, LightRot);
    SERIALIZED(bool, autoRotateLight);
    SERIALIZED(float, lightRotationSpeed, 25);
    SERIALIZED(int, EnvironmentIndex);
    SERIALIZED(std::string, envString);
    SERIALIZED(int, CharIndex);
    SERIALIZED(std::string, charString);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, directionalLightRoot);
    SERIALIZED(std::vector<std::string>, EnvironmentGUIDs);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, internalObjRef);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, characterHolderObj);
    SERIALIZED(Vector3, dirLightDefaultRotation);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, characterGroundPlane);

    /// Shared by every loader.
    static std::string& charStringRootPath();
    static std::string& charStringname();
    static bool& isCharLoaded();
    static std::optional<std::string>& lastLoadedCharName();

    /// Hides the ground plane.
    bool LoadEnv();
    void UnLoadEnv();
    /// Notes and logs the path of the character to load; creating it is the editor's.
    bool InstantiateNextCharObject();
    void DestroyLastCharObject();

    /// What the on-screen label reads.
    std::string UnitLabelText() const;

private:
    void OnStart() override;
    void OnUpdate() override;
    Routine CleanOutLastCharacter();

    Ref<TextGraphic> _label;
};

/// Orbits its object, a camera, about a target with the mouse: the left button turns, the wheel comes
/// nearer or goes away, and releasing R puts it back where it began.
class ObjectOrbiter final : public Component {
public:
    SERIALIZED_OPTIONAL(Ref<Transform>, target);
    SERIALIZED(float, distance, 5);
    SERIALIZED(float, xSpeed, 120);
    SERIALIZED(float, ySpeed, 200);
    SERIALIZED(float, yMinLimit, -20);
    SERIALIZED(float, yMaxLimit, 80);
    SERIALIZED(float, distanceMin, 2);
    SERIALIZED(float, distanceMax, 15);
    SERIALIZED(float, x);
    SERIALIZED(float, y);

    static float ClampAngle(float angle, float min, float max);

    float CurrentDistance() const { return distance; }

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void SetCamera();
    /// How far along the segment from the target to the orbiter the first thing in the way lies.
    std::optional<float> LineCast(Vector3 from, Vector3 to) const;

    Vector3 defaultPos;
    Quaternion defaultRot;
    Quaternion rotation;
    Vector3 position;
    float defaultDist = 0;
};

/// Shows a small picture while Space is held, to mark the moments of an animation in a recording.
class VosselOnScreenAnimFeedback final : public Component {
public:
    SERIALIZED_OPTIONAL(Ref<Texture>, img);
    bool status = false;

private:
    void OnUpdate() override;
    void OnDestroy() override;

    Ref<RawImage> _picture;
};

/// Marks the object that carries an ability preview's name.
class VosselAPNameOverlay final : public Component {};

/// Marks the object of the licensor's logo.
class VosselTavioloLogo final : public Component {};

/// The look of an art tool's button or box: spacing, text and size, in left, right, top, bottom order.
struct TechArtStyle {
    std::string Name;
    Padding StylePadding;
    Padding Margin;
    Padding Border;
    Vector2 ContentOffset;
    Alignment TextAlignment = Alignment::UpperLeft;
    int FontSize = 0;
    bool WordWrap = true;
    bool Bold = false;
    Color TextColor = Color::White();
    float FixedHeight = 0;
    float FixedWidth = 0;
};

/// Builds the styles of the art tools' buttons and boxes in colour flavours, from the skin's coloured label
/// styles "sv_label_0" to "sv_label_7".
class TechArtGUIStyle {
public:
    static constexpr int FLAVOUR_COUNT = 9;
    static constexpr int DEFAULT_FLAVOUR = 2;

    TechArtGUIStyle() { initColors(); }

    TechArtStyle basicButton() const { return basicButton(DEFAULT_FLAVOUR, 0); }
    TechArtStyle basicButton(int flavour) const { return basicButton(flavour, 0); }
    TechArtStyle basicButton(int flavour, float width) const;
    TechArtStyle smallButton() const { return smallButton(DEFAULT_FLAVOUR, 0); }
    TechArtStyle smallButton(int flavour) const { return smallButton(flavour, 0); }
    TechArtStyle smallButton(int flavour, float width) const;
    TechArtStyle bigButton() const { return bigButton(DEFAULT_FLAVOUR, 0); }
    TechArtStyle bigButton(int flavour) const { return bigButton(flavour, 0); }
    TechArtStyle bigButton(int flavour, float width) const;
    TechArtStyle outBox() const { return outBox(DEFAULT_FLAVOUR); }
    TechArtStyle outBox(int flavour) const;
    /// The same as without a width.
    TechArtStyle outBox(int flavour, float width) const;

    std::array<Color, FLAVOUR_COUNT> button_text_colors{};

private:
    void initColors();
    Color ColorOf(int flavour) const;
};

}  // namespace TechArt
