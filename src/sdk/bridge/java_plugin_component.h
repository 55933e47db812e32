#pragma once

#include "engine/scene/scene_object.h"
#include "sdk/bridge/marshalling.h"
#include "sdk/bridge/native_platform.h"

namespace Plosk {

/// What the plug-ins are told of the engine, which is versioned with the game.
inline constexpr const char* ENGINE_VERSION = TAVIOLO_VERSION;

/// Bounds the local references that the Java calls of one scope make.
class LocalFrame {
public:
    LocalFrame();
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    std::shared_ptr<IJavaBridge> _java = NativePlatform::Installed().Java;
};

namespace JniUtil {
/// Runs one call of a plug-in inside a local frame, so that the local references it makes go at its end.
template <class Function>
auto CallInLocalFrame(Function&& function) {
    const LocalFrame frame;
    return function();
}
}  // namespace JniUtil

/// The base of the bridges to a Java plug-in. It owns the plug-in's object, its handle, until it is
/// destroyed.
class AJavaPluginComponent : public Component {
protected:
    struct Plugin {
        const char* FactoryClass;
        const char* CreateMethod;
        const char* MarshallingClass;
        const char* DestroyMethod = "destroy";
    };

    explicit AJavaPluginComponent(const Plugin& plugin) : _plugin(plugin) {}

    /// Makes the plug-in's object through its factory. Where told, only the create call itself runs in a
    /// local frame: the factory and the marshalling class are taken outside it.
    enum class CreateFrame { None, Local };
    void CreatePlugin(const NativeArguments& arguments, CreateFrame frame = CreateFrame::None);

    /// A static method of the marshalling class, with the handle before the arguments.
    NativeValue CallStatic(std::string_view method, NativeArguments arguments = {}) const;
    /// A method of the handle itself.
    NativeValue CallHandle(std::string_view method, const NativeArguments& arguments = {}) const;
    void CallStaticInLocalFrame(std::string_view method, NativeArguments arguments) const;
    void CallHandleInLocalFrame(std::string_view method, const NativeArguments& arguments) const;

    const JavaRef& MarshallingClass() const { return _javaUtil; }
    void OnDestroy() override;

private:
    Plugin _plugin;
    JavaRef _handle;
    JavaRef _javaUtil;
    mutable NativeArguments _staticArguments;
    mutable bool _isCallingStatic = false;
};

/// What every factory does: checks the scene object, and gives the bridge or, without Java, the dummy.
template <class Interface, class Bridge, class Dummy, class RuntimeConfig>
Ref<Interface> CreateComponent(const Ref<SceneObject>& sceneObject, const std::string& jsonConfig,
                               RuntimeConfig& runtimeConfig) {
    RequireArgument(sceneObject, "sceneObject");
    if (!NativePlatform::Installed().Java) {
        return New<Dummy>();
    }
    const Ref<Bridge> bridge = sceneObject->AddComponent<Bridge>();
    bridge->Initialize(jsonConfig, runtimeConfig);
    return bridge;
}

}  // namespace Plosk
