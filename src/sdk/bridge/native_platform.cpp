#include "sdk/bridge/native_platform.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/scene_object.h"

namespace Plosk {
namespace {

void Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
    const Ref<SceneObject> object = SceneObject::Find(objectName);
    if (!object) {
        return;
    }
    for (IMessageReceiver* receiver : object->GetComponents<IMessageReceiver>()) {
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
