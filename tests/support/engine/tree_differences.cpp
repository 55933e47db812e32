/*
 * Walks two object trees side by side and notes each difference as a line of text that begins with
 * its path. Both trees are first mapped from object to path, so that references can be compared by
 * where they point rather than by address. The walk then pairs components and children by index
 * and goes through the components' reflected fields, down into lists and records. It carries on
 * after a difference, except where the two sides can no longer be paired.
 */
#include "support/engine/tree_differences.h"

#include <fmt/format.h>

#include <cstdint>
#include <map>
#include <optional>

#include "engine/animation/animated_property.h"
#include "engine/animation/curve.h"
#include "engine/animation/particles/particle_settings.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/animation/timeline/timeline_director.h"
#include "engine/assets/asset.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/color32.h"
#include "engine/core/matrix4.h"
#include "engine/core/quaternion.h"
#include "engine/core/rect.h"
#include "engine/core/reflection.h"
#include "engine/core/vector.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "engine/text/text_style.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_value.h"
#include "engine/ui/alignment.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"

namespace Engine {
namespace {

/// Deeper records than this are a cycle in the data rather than a tree.
constexpr int MAX_DEPTH = 12;

/// Where each object of a tree, and each of its components, stands in it.
using Places = std::map<const Object*, std::string>;

// Paths are made of names and indexes, so trees built apart give the same text for matching
// places: the second component of the first child "Tile" of "Root" is "Root/Tile[0]#1". A name is
// part of every path below it, so renaming an object also changes the places of all that it holds.
void Collect(SceneObject& object, const std::string& path, Places& places) {
    places[&object] = path;
    for (std::size_t index = 0; index < object.Components().size(); ++index) {
        places[object.Components()[index].Get()] = fmt::format("{}#{}", path, index);
    }
    const std::vector<Ref<Transform>>& children = object.GetTransform()->Children();
    for (std::size_t index = 0; index < children.size(); ++index) {
        SceneObject& child = *children[index]->GetSceneObject();
        Collect(child, fmt::format("{}/{}[{}]", path, child.Name(), index), places);
    }
}

/// Whether two scalars of type `T` are equal; none for another type, and true for one without `==`.
template <class T>
std::optional<bool> SameAs(const Value& expected, const Value& actual) {
    // `As` gives null when the value is of another type, which is how the type is found. `actual`
    // must hold the same type as `expected`, since its pointer is used untested.
    if (const T* value = expected.As<T>()) {
        // Decided at compile time, so that a type without `==` can stand in the list and still
        // compile.
        if constexpr (std::equality_comparable<T>) {
            // Floats are compared exactly, without a tolerance, and a NaN on both sides counts as
            // a difference.
            return *value == *actual.As<T>();
        }
        return true;
    }
    return std::nullopt;
}

template <class... T>
std::optional<bool> SameScalar(const Value& expected, const Value& actual) {
    // The fold tries the types from left to right until one fits. It asks whether there is an
    // answer, not whether the answer is true, so a false once found stays. For an int with the
    // types bool, int and float, bool gives none, int decides, and float is not tried. When no
    // type fits, the result is none.
    std::optional<bool> same;
    ((same = same ? same : SameAs<T>(expected, actual)), ...);
    return same;
}

// Holds the places of both trees as bare pointers, so the trees must outlive it and keep their
// shape while it works.
class Comparer {
public:
    Comparer(SceneObject& expected, SceneObject& actual) {
        // Both maps are filled before anything is compared, because a field may point to an object
        // that the walk reaches only later.
        Collect(expected, expected.Name(), _expectedPlaces);
        Collect(actual, actual.Name(), _actualPlaces);
    }

    void CompareObjects(SceneObject& expected, SceneObject& actual, const std::string& path) {
        Check(expected.Name() == actual.Name(), path, "named {} and {}", expected.Name(), actual.Name());
        Check(expected.IsActiveSelf() == actual.IsActiveSelf(), path, "active {} and {}",
              expected.IsActiveSelf(), actual.IsActiveSelf());
        Check(expected.Layer() == actual.Layer(), path, "on layers {} and {}", expected.Layer(),
              actual.Layer());
        Check(expected.Tag() == actual.Tag(), path, "tagged {} and {}", expected.Tag(), actual.Tag());
        const Transform& expectedPlace = *expected.GetTransform();
        const Transform& actualPlace = *actual.GetTransform();
        Check(expectedPlace.LocalPosition() == actualPlace.LocalPosition() &&
                  expectedPlace.LocalRotation() == actualPlace.LocalRotation() &&
                  expectedPlace.LocalScale() == actualPlace.LocalScale(),
              path, "placed apart");

        const std::vector<Ref<Component>>& expectedParts = expected.Components();
        const std::vector<Ref<Component>>& actualParts = actual.Components();
        if (!Check(expectedParts.size() == actualParts.size(), path, "has {} and {} components",
                   expectedParts.size(), actualParts.size())) {
            // With unequal counts an index no longer pairs like with like, so the walk leaves this
            // object here, its children included.
            return;
        }
        for (std::size_t index = 0; index < expectedParts.size(); ++index) {
            Component& expectedPart = *expectedParts[index];
            Component& actualPart = *actualParts[index];
            // Messages name a component by its type, as in "Root#Image", while the places use its
            // index; two components of one type on an object therefore share a path in the
            // messages.
            const std::string where = fmt::format("{}#{}", path, expectedPart.GetType().Name());
            if (!Check(expectedPart.GetType() == actualPart.GetType(), where, "is also {}",
                       actualPart.GetType().Name())) {
                // Components of different types have no fields in common to pair, so only this
                // pair is skipped.
                continue;
            }
            Check(expectedPart.IsEnabled() == actualPart.IsEnabled(), where, "enabled {} and {}",
                  expectedPart.IsEnabled(), actualPart.IsEnabled());
            const std::vector<Field> expectedFields = FieldsOf(expectedPart);
            const std::vector<Field> actualFields = FieldsOf(actualPart);
            for (std::size_t field = 0; field < expectedFields.size() && field < actualFields.size();
                 ++field) {
                CompareValues(expectedFields[field].value, actualFields[field].value,
                              fmt::format("{}.{}", where, expectedFields[field].name), 0);
            }
        }

        const std::vector<Ref<Transform>>& expectedChildren = expectedPlace.Children();
        const std::vector<Ref<Transform>>& actualChildren = actualPlace.Children();
        Check(expectedChildren.size() == actualChildren.size(), path, "has {} and {} children",
              expectedChildren.size(), actualChildren.size());
        // Unlike components, children are still compared when their counts differ, as far as both
        // sides go: with 3 and 5 children, the first 3 pairs. A child inserted at the front shifts
        // every pair after it.
        for (std::size_t index = 0; index < expectedChildren.size() && index < actualChildren.size();
             ++index) {
            SceneObject& child = *expectedChildren[index]->GetSceneObject();
            CompareObjects(child, *actualChildren[index]->GetSceneObject(),
                           fmt::format("{}/{}[{}]", path, child.Name(), index));
        }
    }

    // In the order of the walk, and empty when no difference was found.
    std::vector<std::string> Differences;

private:
    // Returns `isSame`, so that a caller can stop where going on makes no sense. The arguments are
    // evaluated even when the check passes; only the formatting is saved.
    template <class... Args>
    bool Check(bool isSame, const std::string& path, fmt::format_string<Args...> what, Args&&... args) {
        if (!isSame) {
            Differences.push_back(
                fmt::format("{}: {}", path, fmt::format(what, std::forward<Args>(args)...)));
        }
        return isSame;
    }

    void CompareValues(const Value& expected, const Value& actual, const std::string& path, int depth) {
        // Fields start at depth 0 and each list or record adds one, so depths 0 to 12 are compared
        // and anything deeper is passed over without a message. References are not followed, so
        // they add no depth.
        if (depth > MAX_DEPTH) {
            return;
        }
        // The kind is taken from the expected value alone; both values come from the same place in
        // paired data.
        switch (expected.Kind()) {
            case ValueKind::Reference:
                CompareReferences(expected.GetReference(), actual.GetReference(), path);
                return;
            case ValueKind::List:
                // Elements are read only when the sizes agree, which keeps every index valid on
                // both sides.
                if (Check(expected.Size() == actual.Size(), path, "holds {} and {}", expected.Size(),
                          actual.Size())) {
                    for (std::size_t index = 0; index < expected.Size(); ++index) {
                        CompareValues(expected.Element(index), actual.Element(index),
                                      fmt::format("{}[{}]", path, index), depth + 1);
                    }
                }
                return;
            // Fields are paired by index over the expected record's count, so both records must be
            // of the same type.
            case ValueKind::Record: {
                const std::vector<Field> expectedFields = expected.Fields();
                const std::vector<Field> actualFields = actual.Fields();
                for (std::size_t field = 0; field < expectedFields.size(); ++field) {
                    CompareValues(expectedFields[field].value, actualFields[field].value,
                                  fmt::format("{}.{}", path, expectedFields[field].name), depth + 1);
                }
                return;
            }
            case ValueKind::Scalar:
                CompareScalars(expected, actual, path);
                return;
        }
    }

    void CompareScalars(const Value& expected, const Value& actual, const std::string& path) {
        const std::optional<bool> same = SameScalar<
            bool, char, signed char, unsigned char, short, unsigned short, int, unsigned, long, unsigned long,
            long long, unsigned long long, float, double, std::string, Color, Color32, Vector2, Vector3,
            Vector4, Quaternion, Rect, Bounds, Matrix4, std::optional<Color>, Alignment, Axis, Padding,
            TrackDirection, TextOverflow, LayerMask, AnimatedProperty, AudioMixerGroup, AudioRolloff, Ease,
            EmitterShape, FloatRange, Curve, TweenValue, std::optional<TweenValue>, ParticleBursts,
            ParticleColor, Image::ImageType, Image::FillMethod, CanvasScaler::MatchMode, RenderMode,
            Selectable::Transition, SizeFitter::Fit, ScrollView::MovementType, ParticleSystem::ScalingMode,
            ParticleSystem::SimulationSpace, LightType, Toggle::ToggleTransition, GridLayout::Constraint,
            TextField::ContentType, RenderSettings::AmbientKind, RenderSettings::FogKind,
            PhysicalLens::GateFit, TimelineDirector::ClockKind, TimelineDirector::WrapMode>(expected, actual);
        // A scalar of a class above the engine, mostly an enumeration, is left out: the same text gave it.
        Check(same.value_or(true), path, "differs");
    }

    void CompareReferences(const Object* expected, const Object* actual, const std::string& path) {
        const auto expectedPlace = _expectedPlaces.find(expected);
        // A null reference is found in neither map and so counts as outside its tree.
        const auto actualPlace = _actualPlaces.find(actual);
        const bool isExpectedInside = expectedPlace != _expectedPlaces.end();
        const bool isActualInside = actualPlace != _actualPlaces.end();
        // One side inside is enough to decide here: the other must then be inside too, at the same
        // path. The order of the `&&` and the conditional arguments keep an `end()` iterator from
        // being dereferenced.
        if (isExpectedInside || isActualInside) {
            Check(isExpectedInside && isActualInside && expectedPlace->second == actualPlace->second, path,
                  "points to {} and {}", isExpectedInside ? expectedPlace->second : "outside",
                  isActualInside ? actualPlace->second : "outside");
            return;
        }
        // An asset may be made afresh for each use, as a sprite cut from a texture is.
        const auto* expectedAsset = dynamic_cast<const Asset*>(expected);
        const auto* actualAsset = dynamic_cast<const Asset*>(actual);
        // Two assets are the same when type and name agree; their contents are not looked at.
        if (expectedAsset != nullptr && actualAsset != nullptr) {
            Check(expectedAsset->GetType() == actualAsset->GetType() &&
                      expectedAsset->Name() == actualAsset->Name(),
                  path, "points to assets {} and {}", expectedAsset->Name(), actualAsset->Name());
            return;
        }
        // What is left must be the very same object. Two nulls pass, while null against an asset
        // is a difference.
        Check(expected == actual, path, "points to other objects outside");
    }

    Places _expectedPlaces;
    Places _actualPlaces;
};

}  // namespace

std::vector<std::string> TreeDifferences(SceneObject& expected, SceneObject& actual) {
    Comparer comparer(expected, actual);
    // Every message starts with the expected root's name, also where the actual root is called
    // otherwise.
    comparer.CompareObjects(expected, actual, expected.Name());
    // A member of a local is not moved by itself on return, so without `std::move` the list would
    // be copied.
    return std::move(comparer.Differences);
}

}  // namespace Engine
