#include "sdk/bridge/native_platform.h"

#include <mutex>

#include "engine/core/app_static.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/scene_object.h"

namespace Plosk {
namespace {

/// The objects that messages have gone to, by name, so that a message needs no search of the scenes.
AppStatic<std::vector<std::pair<std::string, Weak<SceneObject>>>> s_receivers;

Ref<SceneObject> FindReceiver(std::string_view objectName) {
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

void Deliver(std::string_view objectName, std::string_view method, std::string_view text) {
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

struct PlatformMessage {
    std::string ObjectName;
    std::string Method;
    std::string Text;
};

/// The messages on their way to the main thread. Its two lists trade places as a frame delivers, and keep
/// their messages, so that the texts of the next ones reuse their room.
class MessageQueue final : public MainThread::KeptTask {
public:
    void Add(std::string_view objectName, std::string_view method, std::string_view text) {
        {
            const std::lock_guard lock(_mutex);
            if (_waitingCount == _waiting.size()) {
                _waiting.emplace_back();
            }
            PlatformMessage& message = _waiting[_waitingCount++];
            message.ObjectName.assign(objectName);
            message.Method.assign(method);
            message.Text.assign(text);
        }
        MainThread::Post(*this);
    }

private:
    void Run() override {
        size_t count = 0;
        {
            const std::lock_guard lock(_mutex);
            _waiting.swap(_delivering);
            count = std::exchange(_waitingCount, 0);
        }
        // A receiver's own messages go to the other list, for the next frame.
        for (size_t index = 0; index < count; ++index) {
            const PlatformMessage& message = _delivering[index];
            Deliver(message.ObjectName, message.Method, message.Text);
        }
    }

    void Drop() override {
        const std::lock_guard lock(_mutex);
        _waitingCount = 0;
    }

    std::mutex _mutex;
    std::vector<PlatformMessage> _waiting;
    size_t _waitingCount = 0;
    /// Main thread only.
    std::vector<PlatformMessage> _delivering;
};

MessageQueue& Messages() {
    // Never destroyed: a plug-in's thread may still send while the process exits.
    static MessageQueue& queue = *new MessageQueue;
    return queue;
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

void SendToSceneObject(std::string_view objectName, std::string_view method, std::string_view text) {
    Messages().Add(objectName, method, text);
}

}  // namespace Plosk
