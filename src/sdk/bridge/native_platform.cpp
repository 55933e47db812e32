#include "sdk/bridge/native_platform.h"

#include "engine/core/app_static.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/scene_object.h"

namespace Plosk {
namespace {

/// The objects that messages have gone to, by name, so that a message needs no search of the scenes.
AppStatic<std::vector<std::pair<std::string, Weak<SceneObject>>>> s_receivers;

Ref<SceneObject> FindReceiver(const std::string& objectName) {
    for (auto& [name, object] : *s_receivers) {
        if (name == objectName) {
            if (!object || !object->IsActiveInHierarchy()) {
                object = SceneObject::Find(objectName);
            }
            return object;
        }
    }
    Ref<SceneObject> found = SceneObject::Find(objectName);
    if (found) {
        s_receivers->emplace_back(objectName, found);
    }
    return found;
}

void Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
    const Ref<SceneObject> object = FindReceiver(objectName);
    if (!object) {
        return;
    }
    // By index, since a receiver may add components as it handles the message.
    for (size_t index = 0; index < object->Components().size(); ++index) {
        auto* receiver = dynamic_cast<IMessageReceiver*>(object->Components()[index].Get());
        if (receiver == nullptr) {
            continue;
        }
        try {
            receiver->ReceiveMessage(method, text);
        } catch (const std::exception& error) {
            // Logged as an exception, a plug-in's mistake would end the app.
            LogError(Format("Plug-in message {0} failed: {1}", method, error.what()));
        }
    }
}

}  // namespace

NativePlatform& NativePlatform::Installed() {
    static NativePlatform platform;
    return platform;
}

std::shared_ptr<INativeLibrary> NativePlatform::Library(const std::string& name) const {
    const auto library = Libraries.find(name);
    if (library == Libraries.end()) {
        throw std::runtime_error("Missing native library " + name);
    }
    return library->second;
}

void SendToSceneObject(std::string objectName, std::string method, std::string text) {
    MainThread::Post([objectName, method, text] { Deliver(objectName, method, text); });
}

}  // namespace Plosk
