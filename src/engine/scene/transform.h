#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Engine {

class Scene;

/// What stays as it is when an object is given another parent.
enum class Keep : std::uint8_t { World, Local };

/// An object's place in the hierarchy and in space. World values are cached, and a setter that is given the
/// current value does nothing at all.
class Transform : public Component {
public:
    Ref<Transform> Parent() const;
    Ref<Transform> Root() const;
    /// The object becomes the last child; with no parent, a root of its scene. Throws if the parent lies
    /// below the object.
    void SetParent(const Ref<Transform>& parent, Keep keep = Keep::World);
    /// True for `ancestor` itself too.
    bool IsChildOf(const Transform& ancestor) const;

    /// Copy the list before a loop that moves or destroys children.
    const std::vector<Ref<Transform>>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    /// Takes room for `count` children ahead of their coming.
    void ReserveChildren(size_t count) { _children.reserve(count); }
    Ref<Transform> GetChild(int index) const;
    /// The descendant at a path of names ("Header/Title"), active or not.
    Ref<Transform> Find(std::string_view path) const;
    /// The first descendant of that name, depth first, active or not.
    Ref<Transform> FindDescendant(std::string_view name) const;

    int SiblingIndex() const;
    /// An index out of range means the last place.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    /// The product of the scales from the root down; exact unless a parent is both rotated and stretched.
    Vector3 WorldScale() const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void LookAt(Vector3 target, Vector3 up = Vector3::Up());
    /// About the object's own axes.
    void Rotate(Vector3 degrees);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);

    Matrix4 LocalMatrix() const;
    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    /// Rotation only.
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 InverseTransformDirection(Vector3 world) const;

    /// Changes whenever this object or one below it moves, is activated or deactivated, gains, loses or
    /// reorders children, enables or disables a component, or calls `MarkTreeChanged`. What was computed from
    /// a tree is still good while the number is the same.
    std::uint64_t TreeVersion() const { return _treeVersion; }
    /// Changes as `TreeVersion` does, except when objects only move: what was computed in their own spaces,
    /// and of which objects there are, is still good while the number is the same.
    std::uint64_t ShapeVersion() const { return _shapeVersion; }
    void MarkTreeChanged();

protected:
    /// For a subclass that works the position out itself: as `SetLocalPosition`, without `OnPositionSet`.
    void StoreLocalPosition(Vector3 position);
    /// The parent without a count, for hot paths.
    Transform* ParentPointer() const { return _parent; }

    /// The position was set from outside.
    virtual void OnPositionSet() {}
    /// This transform has a new parent, or has taken the place of its object's former transform, or its
    /// parent's was replaced. The local position is already the one that `keep` asks for.
    virtual void OnReparented([[maybe_unused]] Keep keep) {}

private:
    friend class Scene;
    friend class SceneObject;

    std::vector<Ref<Transform>>& Siblings() const;
    void MoveTo(Transform* parent, Scene* scene, Keep keep);
    void KeepWorldUnder(const Transform* parent);
    void Unlink();
    void TakePlaceOf(Transform& former);
    void Moved();
    /// A new local position, rotation or scale, and nothing else.
    void Shifted();
    void InvalidateWorld();
    void Notify(void (Component::*hook)());
    void NotifyParentChanged();

    Transform* _parent = nullptr;
    std::vector<Ref<Transform>> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    std::uint64_t _treeVersion = 1;
    std::uint64_t _shapeVersion = 1;
    mutable Matrix4 _localToWorld;
    mutable bool _isWorldStale = true;
};

}  // namespace Engine
