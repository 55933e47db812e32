#pragma once

#include <map>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/class_info.h"
#include "engine/core/ref.h"
#include "engine/core/type.h"

namespace Engine {

class Container;

namespace Detail {
class Construction;
class Dependency;
}  // namespace Detail

/// The base of everything that is shared and called back: controllers, views, jobs, contexts, components.
///
/// Objects are made by `New<T>()` or by a `Container`, never on the stack or as plain members, and belong to
/// the main thread. One that has lost its last `Ref` is deleted at the end of the frame, so `this` stays
/// valid for the rest of any call.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// The most derived class, also while a base's constructor runs.
    Type GetType() const { return _class->type; }

    /// The address of this object's base or interface `type`, or null when it has none. Prefer `Cast<T>`;
    /// this serves where the class is only known at run time or only forward-declared.
    void* As(Type type);

    /// Whether this object's class is `T` or derives from it. Told in a few comparisons from the bases that
    /// the class's first object showed, where a `dynamic_cast` would compare the names of types; only while
    /// that first object is being built does it take a `dynamic_cast`.
    template <class T>
    bool IsA() const {
        return _class->isDescribed ? IsA(TypeOf<T>()) : dynamic_cast<const T*>(this) != nullptr;
    }

    /// The container that this object's `Inject` members come from: the one that made it or was told to
    /// inject into it, otherwise the default one. Throws when there is neither.
    Container& Scope() const;
    /// The container that made this object or was told to inject into it, if any.
    Container* OwnScope() const { return _scope.Get(); }

    bool IsExpired() const { return _lifetime->object == nullptr; }

    const Detail::ClassInfo& GetClassInfo() const { return *_class; }

protected:
    Object();

    /// Ends this object whoever still holds it: from now on every handle to it tests as null and its
    /// callbacks do nothing, and it is deleted at the end of the frame, which lets go of all that it holds.
    void Expire();

private:
    friend Detail::Lifetime* Detail::LifetimeOf(const Object* object);
    friend class Container;
    friend class Detail::Construction;
    friend class Detail::Dependency;

    bool IsA(Type type) const;

    Detail::ClassInfo* _class;
    Detail::Lifetime* _lifetime;
    Ref<Container> _scope;
    Detail::Dependency* _dependencies = nullptr;
};

/// Deletes the objects that have expired or lost their last owner. The frame loop calls it last in every
/// frame.
void CollectGarbage();

/// The number of live objects of each class that has any, by full name. A test compares two to find a leak.
std::map<std::string, int> LiveObjectCounts();
int LiveObjectCount();
int LiveObjectCount(Type type);

namespace Detail {

/// Tells the `Object` constructor what is being built and for which container.
class Construction {
public:
    Construction(ClassInfo& info, Container* scope);
    ~Construction();
    Construction(const Construction&) = delete;
    Construction& operator=(const Construction&) = delete;

    void Finish(const void* instance);

private:
    friend class Engine::Object;

    ClassInfo& _info;
    Container* _scope;
    Construction* _outer;
    ClassRecorder _recorder;
    bool _isClaimed = false;
};

template <class T, class... Args>
Ref<T> Construct(Container* scope, Args&&... args) {
    static_assert(std::is_base_of_v<Object, T>, "New<T> makes classes that derive from Engine::Object");
    Construction construction(ClassOf<T>(), scope);
    T* object = new T(std::forward<Args>(args)...);
    construction.Finish(object);
    return object;
}

template <class T>
bool RegisterType() {
    TypeOf<T>().SetFactory([](Container* scope) -> Ref<Object> { return Construct<T>(scope); });
    return true;
}

}  // namespace Detail

/// Makes an object. Its `Inject` members come from the default container; `Container::Instantiate` chooses
/// one.
template <class T, class... Args>
Ref<T> New(Args&&... args) {
    return Detail::Construct<T>(nullptr, std::forward<Args>(args)...);
}

}  // namespace Engine

#define ENGINE_JOIN_EXPANDED(a, b) a##b
#define ENGINE_JOIN(a, b) ENGINE_JOIN_EXPANDED(a, b)

/// Written once, in the class's source file: lets templates and `Type::Create` make the class.
#define REGISTER_TYPE(...)                                                      \
    [[maybe_unused]] static const bool ENGINE_JOIN(s_registered, __COUNTER__) = \
        ::Engine::Detail::RegisterType<__VA_ARGS__>()
