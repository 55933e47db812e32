/*
 * Holds the lists of components to start, to tick and to destroy, and of objects to destroy.
 * `Component::SyncState` enlists a component whenever it begins to run, and every tick first
 * starts the newcomers and then walks its own list. Components that stop running are not taken off
 * at once: walks skip them, and the clean-up after a walk removes them.
 */
#include "engine/scene/component_scheduler.h"

#include <array>

#include "engine/core/app_static.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

// Has to equal the number of `Component::Tick` values, which serve as indices into `Ticking`.
constexpr std::size_t TICK_COUNT = 3;

struct Doomed {
    Ref<SceneObject> Target;
    float DueS;
};

// Hooks add to these lists while they are walked, so every walk goes by index.
struct Lists {
    std::array<std::vector<Ref<Component>>, TICK_COUNT> Ticking;
    std::vector<Ref<Component>> Unstarted;
    std::vector<Ref<Component>> DoomedComponents;
    std::vector<Doomed> DoomedObjects;
};

AppStatic<Lists> s_lists;

}  // namespace

void ComponentScheduler::Enlist(Component& component) {
    // A component switched off and on again before its start is listed twice; `StartNewcomers`
    // checks `_isStarted`, so `OnStart` still runs once.
    if (!component._isStarted) {
        s_lists->Unstarted.emplace_back(&component);
    }
    for (std::size_t tick = 0; tick < TICK_COUNT; ++tick) {
        const std::uint8_t bit = Component::BitOf(static_cast<Component::Tick>(tick));
        // With the `Update` bit (1) unused and the `FixedStep` bit (4) listed, the two make 5, so
        // only `LateUpdate` (2) is added.
        if (((component._unusedTicks | component._listedTicks) & bit) == 0) {
            component._listedTicks |= bit;
            s_lists->Ticking[tick].emplace_back(&component);
        }
    }
}

void ComponentScheduler::FixedStep() {
    Run(Component::Tick::FixedStep, &Component::OnFixedStep);
}

void ComponentScheduler::Update() {
    Run(Component::Tick::Update, &Component::OnUpdate);
}

void ComponentScheduler::LateUpdate() {
    Run(Component::Tick::LateUpdate, &Component::OnLateUpdate);
}

void ComponentScheduler::DestroyLater(SceneObject& object, float delayS) {
    s_lists->DoomedObjects.push_back({&object, Time::NowS() + delayS});
}

void ComponentScheduler::DestroyLater(Component& component) {
    s_lists->DoomedComponents.emplace_back(&component);
}

void ComponentScheduler::DestroyDue() {
    std::vector<Ref<Component>>& components = s_lists->DoomedComponents;
    for (std::size_t index = 0; index < components.size(); ++index) {
        if (Component* component = components[index].Get()) {
            component->DestroyComponentNow();
        }
    }
    components.clear();

    std::vector<Doomed>& objects = s_lists->DoomedObjects;
    for (std::size_t index = 0; index < objects.size(); ++index) {
        // The entry is looked up by index each time, since a hook that dooms another object may
        // move the vector's storage. An object doomed at 10 s with a delay of 2 stays listed until
        // the clock reaches 12.
        if (objects[index].Target && objects[index].DueS <= Time::NowS()) {
            objects[index].Target->DestroyNow();
        }
    }
    std::erase_if(objects, [](const Doomed& doomed) { return !doomed.Target; });
}

void ComponentScheduler::StartNewcomers() {
    std::vector<Ref<Component>>& unstarted = s_lists->Unstarted;
    for (std::size_t index = 0; index < unstarted.size(); ++index) {
        Component* component = unstarted[index].Get();
        // One that has stopped running is dropped unstarted, and `Enlist` lists it again when it
        // next runs.
        if (component != nullptr && component->_isRunning && !component->_isStarted) {
            component->_isStarted = true;
            component->RunHook(&Component::OnStart);
        }
    }
    unstarted.clear();
}

void ComponentScheduler::Run(Component::Tick tick, void (Component::*hook)()) {
    StartNewcomers();
    std::vector<Ref<Component>>& ticking = s_lists->Ticking[static_cast<std::size_t>(tick)];
    for (std::size_t index = 0; index < ticking.size(); ++index) {
        Component* component = ticking[index].Get();
        // A component first enabled during this walk is appended and reached, but has not started
        // yet; it waits for the next `Run`, which calls `OnStart` first.
        if (component != nullptr && component->_isRunning && component->_isStarted) {
            component->RunHook(hook);
        }
    }

    const std::uint8_t bit = Component::BitOf(tick);
    std::erase_if(ticking, [bit](const Ref<Component>& component) {
        if (!component) {
            return true;
        }
        if (component->_isRunning && (component->_unusedTicks & bit) == 0) {
            return false;
        }
        // Clearing the bit lets `Enlist` add the component again when it is next enabled, unless
        // the hook is marked as unused.
        component->_listedTicks &= ~bit;
        return true;
    });
}

}  // namespace Engine
