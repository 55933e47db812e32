/*
 * Keeps the tree of transforms and turns local placement into world placement. Setters write local
 * values and, on a real change, mark the cached world matrices from there down as stale and raise
 * the version counters up to the root; LocalToWorld works a matrix out again when it is next read.
 * SetParent goes through MoveTo, which unlinks, links and only then runs hooks, so that they see a
 * finished tree. A parent holds its children by counted references, while the link upwards is a
 * plain pointer that must be kept in step with them.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Engine {

REGISTER_TYPE(Transform);

Ref<Transform> Transform::Parent() const {
    return _parent;
}

Ref<Transform> Transform::Root() const {
    return _parent != nullptr ? _parent->Root() : GetTransform();
}

void Transform::SetParent(const Ref<Transform>& parent, Keep keep) {
    if (parent.Get() != _parent) {
        // The scene is stored only for a root: under a parent it is set to null, and Siblings
        // reads it just when there is no parent.
        MoveTo(parent.Get(), parent ? nullptr : Host().GetScene().Get(), keep);
    }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (_parent != nullptr && _parent->IsChildOf(ancestor));
}

Ref<Transform> Transform::GetChild(int index) const {
    return At(_children, index);
}

Ref<Transform> Transform::Find(std::string_view path) const {
    if (path.empty()) {
        return GetTransform();
    }
    const std::size_t slash = path.find('/');
    for (const Ref<Transform>& child : _children) {
        if (child->Name() != path.substr(0, slash)) {
            continue;
        }
        // A child that matches by name but lacks the rest of the path does not end the search:
        // with two children named "A", "A/B" is still found under the second if the first has no
        // "B".
        if (Ref<Transform> found = slash == path.npos ? child : child->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

Ref<Transform> Transform::FindDescendant(std::string_view name) const {
    for (const Ref<Transform>& child : _children) {
        if (Ref<Transform> found = child->Name() == name ? child : child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    const std::vector<Ref<Transform>>& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Ref<Transform>>& siblings = Siblings();
    const int from = SiblingIndex();
    // The index is the place in the finished list, as the entry is taken out before it is put
    // back: moving A to 2 in [A, B, C] leaves [B, C] and then gives [B, C, A].
    const int to = IsValidIndex(siblings, index) ? index : static_cast<int>(siblings.size()) - 1;
    if (from == to) {
        return;
    }
    siblings.erase(siblings.begin() + from);
    siblings.emplace(siblings.begin() + to, this);
    MarkTreeChanged();
    if (_parent != nullptr) {
        _parent->Notify(&Component::OnChildrenChanged);
    }
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(-1);
}

void Transform::SetLocalPosition(Vector3 position) {
    if (position != _localPosition) {
        StoreLocalPosition(position);
        // Comes after the value is stored and the matrices are marked, so that an override reads
        // the new position.
        OnPositionSet();
    }
}

void Transform::StoreLocalPosition(Vector3 position) {
    // The exchange hands back the old value, so the tree is marked only when the value really
    // changed.
    if (std::exchange(_localPosition, position) != position) {
        Shifted();
    }
}

void Transform::SetLocalRotation(Quaternion rotation) {
    if (std::exchange(_localRotation, rotation) != rotation) {
        Shifted();
    }
}

Vector3 Transform::LocalEulerAngles() const {
    return _localRotation.EulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    SetLocalRotation(Quaternion::Euler(degrees));
}

void Transform::SetLocalScale(Vector3 scale) {
    if (std::exchange(_localScale, scale) != scale) {
        Shifted();
    }
}

Vector3 Transform::Position() const {
    return LocalToWorld().Position();
}

void Transform::SetPosition(Vector3 position) {
    if (position != Position()) {
        SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
    }
}

Quaternion Transform::Rotation() const {
    return _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left. Normalizing keeps rounding errors from adding up over many calls.
    SetLocalRotation((_parent != nullptr ? _parent->Rotation().Inverse() * rotation : rotation).Normalized());
}

Vector3 Transform::EulerAngles() const {
    return Rotation().EulerAngles();
}

void Transform::SetEulerAngles(Vector3 degrees) {
    SetRotation(Quaternion::Euler(degrees));
}

Vector3 Transform::WorldScale() const {
    return _parent != nullptr ? _parent->WorldScale() * _localScale : _localScale;
}

Vector3 Transform::Forward() const {
    return TransformDirection(Vector3::Forward());
}

Vector3 Transform::Right() const {
    return TransformDirection(Vector3::Right());
}

Vector3 Transform::Up() const {
    return TransformDirection(Vector3::Up());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    const Vector3 direction = (target - Position()).Normalized();
    // With no direction to face, as for a target at the object's own position, the rotation stays
    // as it was.
    if (direction != Vector3::Zero()) {
        SetRotation(Quaternion::LookRotation(direction, up));
    }
}

void Transform::Rotate(Vector3 degrees) {
    // The turn is multiplied on the right to act in the object's own axes; on the left it would
    // act in the parent's.
    SetLocalRotation((_localRotation * Quaternion::Euler(degrees)).Normalized());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // The offset from the point is turned and added back: at (3, 0, 0), half a turn about the up
    // axis through (1, 0, 0) makes the offset (2, 0, 0) into (-2, 0, 0), and the position (-1, 0,
    // 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

Matrix4 Transform::LocalMatrix() const {
    return Matrix4::Trs(_localPosition, _localRotation, _localScale);
}

const Matrix4& Transform::LocalToWorld() const {
    // The recursion refreshes stale ancestors first, so a transform is never fresh below a stale
    // one. InvalidateWorld relies on this when it stops early.
    if (_isWorldStale) {
        _localToWorld = _parent != nullptr ? _parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
        _isWorldStale = false;
    }
    return _localToWorld;
}

// Built up level by level, so that a scale of zero on one axis spoils only that axis.
Matrix4 Transform::WorldToLocal() const {
    Vector3 inverseScale;
    for (int axis = 0; axis < 3; ++axis) {
        // A scale of (2, 0, 4) inverts to (0.5, 0, 0.25): x and z come back right, and y comes
        // back as 0 instead of a division by zero.
        inverseScale[axis] = _localScale[axis] != 0.0f ? 1.0f / _localScale[axis] : 0.0f;
    }
    // Undoes LocalMatrix in reverse order: the rightmost factor acts first, so the translation
    // goes, then the rotation, then the scale.
    const Matrix4 local = Matrix4::Scale(inverseScale) * Matrix4::Rotate(_localRotation.Inverse()) *
                          Matrix4::Translate(-_localPosition);
    return _parent != nullptr ? local * _parent->WorldToLocal() : local;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return LocalToWorld().MultiplyPoint(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return WorldToLocal().MultiplyPoint(world);
}

Vector3 Transform::TransformDirection(Vector3 local) const {
    return Rotation() * local;
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    return Rotation().Inverse() * world;
}

void Transform::MarkTreeChanged() {
    for (Transform* node = this; node != nullptr; node = node->_parent) {
        ++node->_treeVersion;
        ++node->_shapeVersion;
    }
}

std::vector<Ref<Transform>>& Transform::Siblings() const {
    // There is a list only for a transform with a parent or a scene, so this must not be called
    // between Unlink and the new links.
    return _parent != nullptr ? _parent->_children : Require(Host()._scene)._roots;
}

void Transform::MoveTo(Transform* parent, Scene* scene, Keep keep) {
    // Checked before anything changes, so a refused move leaves the tree as it was. IsChildOf is
    // true for the object itself, so it cannot become its own parent either.
    if (IsExpired() || (parent != nullptr && parent->IsChildOf(*this))) {
        throw std::logic_error("The object " + Name() + " is destroyed, or would become its own ancestor");
    }
    if (keep == Keep::World && parent != _parent) {
        // Must come before Unlink, as the world values are read through the old parent.
        KeepWorldUnder(parent);
    }
    // The counted reference keeps the former parent alive while the hooks below run.
    const Ref<Transform> formerParent = _parent;
    Unlink();
    _parent = parent;
    Host()._scene = scene;
    Siblings().emplace_back(this);
    // Unlink raised the counters of the old ancestors while they could still be reached; this
    // raises those of the new ones.
    Moved();

    OnReparented(keep);
    NotifyParentChanged();
    Host().RefreshActive();
    // The parent is read again after the hooks above, so it is the one the object has now. One
    // entry is null when the object was a root or has become one.
    for (const Ref<Transform>& changed : {formerParent, Parent()}) {
        if (changed) {
            changed->Notify(&Component::OnChildrenChanged);
        }
    }
}

void Transform::KeepWorldUnder(const Transform* parent) {
    // The world values first replace the local ones, which is all that a root needs; under a
    // parent they are then brought into its space. The fields are written without Shifted, because
    // MoveTo marks everything once the new links stand.
    _localPosition = Position();
    _localRotation = Rotation();
    _localScale = WorldScale();
    if (parent == nullptr) {
        return;
    }
    _localPosition = parent->InverseTransformPoint(_localPosition);
    _localRotation = (parent->Rotation().Inverse() * _localRotation).Normalized();
    const Vector3 parentScale = parent->WorldScale();
    for (int axis = 0; axis < 3; ++axis) {
        // A world scale of 6 under a parent scaled by 2 becomes 3. Under a parent scaled by 0 no
        // local scale could restore it, so the 6 is kept.
        _localScale[axis] /= parentScale[axis] != 0.0f ? parentScale[axis] : 1.0f;
    }
}

void Transform::Unlink() {
    // The links are cleared last, since the counters and the sibling list are both reached through
    // them.
    MarkTreeChanged();
    Siblings().erase(Siblings().begin() + SiblingIndex());
    _parent = nullptr;
    Host()._scene = nullptr;
}

void Transform::TakePlaceOf(Transform& former) {
    // Taking over the slot keeps the order of the siblings. It also drops the list's reference to
    // `former`, which is still read below, so the caller must hold another.
    former.Siblings()[former.SiblingIndex()] = this;
    _parent = std::exchange(former._parent, nullptr);
    _children = std::exchange(former._children, {});
    _localPosition = former._localPosition;
    _localRotation = former._localRotation;
    _localScale = former._localScale;
    // The counters go on from the former ones: at 7, Moved makes it 8, whereas a count begun anew
    // could come back to a number that a reader still holds.
    _treeVersion = former._treeVersion;
    _shapeVersion = former._shapeVersion;
    for (const Ref<Transform>& child : _children) {
        child->_parent = this;
        // Done for each child here, because a transform that is still stale, as a new one is,
        // makes the InvalidateWorld in Moved return before it reaches them.
        child->InvalidateWorld();
    }
    Moved();

    OnReparented(Keep::Local);
    // Loops over a copy, so that a hook may change the list of children.
    for (const Ref<Transform>& child : std::vector(_children)) {
        child->OnReparented(Keep::Local);
    }
    if (_parent != nullptr) {
        _parent->Notify(&Component::OnChildrenChanged);
    }
}

void Transform::Moved() {
    InvalidateWorld();
    MarkTreeChanged();
}

void Transform::Shifted() {
    InvalidateWorld();
    for (Transform* node = this; node != nullptr; node = node->_parent) {
        ++node->_treeVersion;
    }
}

// Everything below a stale transform is stale already.
void Transform::InvalidateWorld() {
    if (std::exchange(_isWorldStale, true)) {
        return;
    }
    for (const Ref<Transform>& child : _children) {
        child->InvalidateWorld();
    }
}

void Transform::Notify(void (Component::*hook)()) {
    const std::vector<Ref<Component>>& components = Host()._components;
    // Goes by index and reads the size anew each time, since a hook may add components and so
    // invalidate the vector's iterators.
    for (std::size_t index = 0; index < components.size(); ++index) {
        if (Component& component = *components[index]; !component._isDying) {
            component.RunHook(hook);
        }
    }
}

void Transform::NotifyParentChanged() {
    Notify(&Component::OnParentChanged);
    // The whole subtree is told, parents before children, because a move changes the ancestors of
    // everything below it.
    for (std::size_t index = 0; index < _children.size(); ++index) {
        _children[index]->NotifyParentChanged();
    }
}

}  // namespace Engine
