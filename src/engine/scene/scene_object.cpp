/*
 * Implements the nodes of the scene tree: finding them, switching them on and off, attaching
 * components and destroying whole subtrees. The parent and child links lie in the transforms, so
 * tree walks go from object to transform and back through `Host`. Changes that run hooks work in
 * two passes: the first settles the state of the tree or gathers what is affected, the second
 * calls out or tears down. As hooks may change the tree again, the code copies lists before it
 * iterates and tests each `Ref` before use.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/core/app_static.h"
#include "engine/di/container.h"
#include "engine/scene/component_scheduler.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/tree_cloner.h"

namespace Engine {

namespace {

// Emptied lists that `RefreshActive` hands from call to call for their capacity.
AppStatic<std::vector<std::vector<Ref<Component>>>> s_spareLists;

/// Asks `pick` about the active objects of a tree until it answers with an object.
template <class Pick>
Ref<SceneObject> PickInTree(const Ref<SceneObject>& object, const Pick& pick) {
    // An inactive object ends the search of its whole branch, as nothing below it can be active in
    // the hierarchy.
    if (!object->IsActiveInHierarchy()) {
        return nullptr;
    }
    Ref<SceneObject> picked = pick(object);
    for (const Ref<Transform>& child : object->GetTransform()->Children()) {
        picked = picked ? picked : PickInTree(child->GetSceneObject(), pick);
    }
    return picked;
}

template <class Pick>
Ref<SceneObject> PickInScenes(const Pick& pick) {
    // Works on a copy, to which the persistent scene is added as the last to be searched. Dormant
    // objects are never found here.
    std::vector<Ref<Scene>> scenes = Scene::All();
    scenes.push_back(Scene::Persistent());
    for (const Ref<Scene>& scene : scenes) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            if (Ref<SceneObject> picked = PickInTree(root, pick)) {
                return picked;
            }
        }
    }
    return nullptr;
}

}  // namespace

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<Transform>& parent) {
    if (!parent) {
        return Scene::Active()->CreateObject(std::move(name));
    }
    // The object is built in the dormant scene, so its transform does not wake at a root first; it
    // takes its active state from the parent when it moves there. Its layer comes from the parent
    // too, while a root object starts on layer 0.
    Ref<SceneObject> object = Scene::Dormant()->CreateObject(std::move(name));
    object->_layer = parent->Host()._layer;
    object->_transform->SetParent(parent, Keep::Local);
    return object;
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    const bool startsAtRoot = path.starts_with('/');
    path.remove_prefix(startsAtRoot ? 1 : 0);
    const std::size_t slash = path.find('/');
    return PickInScenes([&](const Ref<SceneObject>& object) -> Ref<SceneObject> {
        // For "Stage/Light" the object must be named "Stage", and "Light" is then looked up below
        // it. A leading '/' admits roots only, which are the objects with `_scene` set.
        if (object->_name != path.substr(0, slash) || (startsAtRoot && object->_scene == nullptr)) {
            return nullptr;
        }
        const Ref<Transform> end = object->_transform->Find(slash == path.npos ? "" : path.substr(slash + 1));
        // The walk vouches only for the first name being active, so the end of the path is tested
        // as well. A null answer lets the search go on to another object of the same first name.
        return end && end->Host().IsActiveInHierarchy() ? end->GetSceneObject() : nullptr;
    });
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    return PickInScenes(
        [&](const Ref<SceneObject>& object) { return object->_tag == tag ? object : nullptr; });
}

void SceneObject::SetName(std::string name) {
    _name = std::move(name);
}

void SceneObject::SetTag(std::string tag) {
    _tag = std::move(tag);
}

void SceneObject::SetLayer(int layer) {
    // A layer out of range is ignored without an error.
    if (layer >= 0 && layer < Layers::COUNT && layer != _layer) {
        _layer = layer;
        _transform->MarkTreeChanged();
    }
}

Ref<Transform> SceneObject::GetTransform() const {
    return _transform;
}

Ref<Scene> SceneObject::GetScene() const {
    // Only the root knows its scene, so the question climbs the parents.
    return _transform->_parent != nullptr ? _transform->_parent->Host().GetScene() : _scene;
}

std::string SceneObject::Path() const {
    return _transform->_parent != nullptr ? _transform->_parent->Host().Path() + '/' + _name : _name;
}

void SceneObject::SetActive(bool active) {
    if (_isActiveSelf == active || IsExpired()) {
        return;
    }
    _isActiveSelf = active;
    _transform->MarkTreeChanged();
    // Under an inactive parent only the object's own flag changes: the state in the hierarchy
    // stays false, and no component is synced.
    RefreshActive();
    if (_transform->_parent != nullptr) {
        _transform->_parent->Notify(&Component::OnChildrenChanged);
    }
}

void SceneObject::Destroy() {
    Destroy(0.0f);
}

void SceneObject::Destroy(float delayS) {
    ComponentScheduler::DestroyLater(*this, delayS);
}

// Every hook of the tree runs before any of it expires, so that a hook still finds its neighbours.
void SceneObject::DestroyNow() {
    if (_isDying) {
        return;
    }
    std::vector<SceneObject*> doomed;
    BeginDestroy(doomed);

    // Taken now, because `FinishDestroy` unlinks the transform from its parent.
    const Ref<Transform> formerParent = _transform->Parent();
    for (SceneObject* object : doomed) {
        object->FinishDestroy();
    }
    if (formerParent) {
        formerParent->Notify(&Component::OnChildrenChanged);
    }
}

// Marks the object, runs its components' hooks and then descends, so `doomed` lists parents before
// their children. An object already dying is not listed again.
void SceneObject::BeginDestroy(std::vector<SceneObject*>& doomed) {
    if (std::exchange(_isDying, true)) {
        return;
    }
    doomed.push_back(this);
    // The copy keeps the loop valid when a hook adds or removes components; one that a hook has
    // destroyed tests null and is skipped.
    for (const Ref<Component>& component : std::vector(_components)) {
        if (component) {
            component->BeginDestroy();
        }
    }
    for (const Ref<Transform>& child : std::vector(_transform->_children)) {
        // A hook may have moved the child to another parent, in which case it is spared.
        if (child && child->_parent == _transform) {
            child->Host().BeginDestroy(doomed);
        }
    }
}

void SceneObject::FinishDestroy() {
    if (IsExpired()) {
        return;
    }
    // A hook may have added children since the destruction began.
    while (!_transform->_children.empty()) {
        // For a child already marked, `DestroyNow` returns at once and `FinishDestroy` does the
        // work; a child added late gets its hooks first. With B under A, `doomed` is A, B:
        // finishing A finishes B on the way, and B's own turn then returns at the expiry test.
        SceneObject& child = _transform->_children.back()->Host();
        child.DestroyNow();
        child.FinishDestroy();
    }
    _transform->Unlink();
    _isActiveInHierarchy = false;
    // The member is emptied before the loop, so nothing that happens in it can alter the list
    // being walked.
    for (const Ref<Component>& component : std::exchange(_components, {})) {
        component->FinishDestroy();
    }
    Expire();
}

Ref<SceneObject> SceneObject::Clone(const Ref<Transform>& parent, Container* scope) const {
    return TreeCloner(scope).Clone(*this, parent);
}

void SceneObject::InjectFrom(Container& scope) const {
    for (const Ref<Component>& component : GetComponentsInChildren<Component>(Search::IncludeInactive)) {
        scope.InjectInto(*component);
    }
}

void SceneObject::Attach(const Ref<Component>& component) {
    Adopt(component);
    component->OnAttached();
    // `OnAttached` may have destroyed the component, which then tests null.
    if (component) {
        component->SyncState();
    }
}

void SceneObject::Adopt(const Ref<Component>& component) {
    if (component->_host != nullptr || IsExpired()) {
        throw std::logic_error("A component joins one live object, once");
    }
    component->_host = this;
    // The first component of an object has to be a `Transform`, as `CreateObject` sees to: the
    // call to `MarkTreeChanged` below needs `_transform` to be set.
    if (const Ref<Transform> transform = Cast<Transform>(component)) {
        ReplaceTransform(transform);
    } else {
        _components.push_back(component);
    }
    _transform->MarkTreeChanged();
}

void SceneObject::ReplaceTransform(const Ref<Transform>& transform) {
    // The transform is the first entry of `_components` from the start, so a replacement goes to
    // the front. It takes over the place in the tree before the old one is destroyed.
    Transform* former = std::exchange(_transform, transform.Get());
    if (former == nullptr) {
        _components.push_back(transform);
        return;
    }
    _components.front() = transform;
    transform->TakePlaceOf(*former);
    former->BeginDestroy();
    former->FinishDestroy();
}

void SceneObject::Detach(Component& component) {
    std::erase(_components, &component);
    _transform->MarkTreeChanged();
}

// The whole tree takes its new state before the first hook runs. Something shows or hides in most frames,
// and the hooks may do so again, so each call borrows a list that keeps its room for the next.
void SceneObject::RefreshActive() {
    std::vector<Ref<Component>> affected;
    // A nested call finds the outer call's list gone from the pool, and takes another or starts an
    // empty one.
    if (!s_spareLists->empty()) {
        affected.swap(s_spareLists->back());
        s_spareLists->pop_back();
    }
    SpreadActive(affected);
    for (const Ref<Component>& component : affected) {
        if (component) {
            component->SyncState();
        }
    }
    // Cleared before it goes back, so that the pool keeps room but no references to components.
    affected.clear();
    s_spareLists->push_back(std::move(affected));
}

bool SceneObject::ShouldBeActive() const {
    if (const Transform* parent = _transform->_parent) {
        return _isActiveSelf && parent->Host()._isActiveInHierarchy;
    }
    return _isActiveSelf && _scene != nullptr && !_scene->IsDormant();
}

void SceneObject::SpreadActive(std::vector<Ref<Component>>& affected) {
    // A branch whose state does not change is left alone: when a parent is switched on, a child
    // that is itself switched off stays inactive, and nothing below it is visited.
    if (_isActiveInHierarchy == ShouldBeActive()) {
        return;
    }
    // Flipped before the descent, because the children's `ShouldBeActive` reads it.
    _isActiveInHierarchy = !_isActiveInHierarchy;
    affected.insert(affected.end(), _components.begin(), _components.end());
    for (const Ref<Transform>& child : _transform->_children) {
        child->Host().SpreadActive(affected);
    }
}

void* SceneObject::FindFirst(Matcher matcher, Scope scope, Search search) const {
    return Collect(matcher, scope, search, nullptr, nullptr);
}

// Gives the first match when there is no list to fill.
void* SceneObject::Collect(Matcher matcher, Scope scope, Search search, Sink sink, void* list) const {
    for (const Ref<Component>& component : _components) {
        // Without a sink the first match ends the search. With one, each match goes to the list
        // and the result stays null, so the walk never stops early.
        if (void* match = matcher(component.Get())) {
            if (sink == nullptr) {
                return match;
            }
            sink(list, match);
        }
    }

    const bool takesAny = search == Search::IncludeInactive;
    if (scope == Scope::Children) {
        for (const Ref<Transform>& child : _transform->_children) {
            const SceneObject& below = child->Host();
            // Tests the child's own flag, not its state in the hierarchy, so a search that starts
            // at an inactive object still finds what is switched on below it.
            if (void* match = takesAny || below._isActiveSelf
                                  ? below.Collect(matcher, scope, search, sink, list)
                                  : nullptr) {
                return match;
            }
        }
    } else if (scope == Scope::Parents) {
        for (const Transform* above = _transform->_parent; above != nullptr; above = above->_parent) {
            if (takesAny || above->Host()._isActiveInHierarchy) {
                // The call carries on upwards from that parent by itself, so the loop only has to
                // skip inactive parents up to the first one that counts.
                return above->Host().Collect(matcher, scope, search, sink, list);
            }
        }
    }
    return nullptr;
}

Ref<Component> CloneComponent(const Component& original, const Ref<Transform>& parent, Container* scope) {
    TreeCloner cloner(scope);
    // Copies the component's whole object with all below it; the cloner then maps the original to
    // its copy.
    cloner.Clone(*original.GetSceneObject(), parent);
    return Cast<Component>(cloner.CounterpartOf(&original));
}

}  // namespace Engine
