#include "sdk/bridge/java_plugin_component.h"

namespace Plosk {

LocalFrame::LocalFrame() {
    if (!Require(_java.get()).PushLocalFrame(0)) {
        _java->ClearPendingException();
        throw std::runtime_error("Can't create a local frame");
    }
}

LocalFrame::~LocalFrame() {
    _java->PopLocalFrame();
}

void AJavaPluginComponent::CreatePlugin(const NativeArguments& arguments, CreateFrame frame) {
    IJavaBridge& java = Require(NativePlatform::Installed().Java.get());
    // The factory lives for the create call only, and goes also when that fails.
    const JavaRef factory = java.Construct(_plugin.FactoryClass);
    const auto create = [&] { return factory->Call(_plugin.CreateMethod, arguments).As<JavaRef>(); };
    _handle = frame == CreateFrame::Local ? JniUtil::CallInLocalFrame(create) : create();
    _javaUtil = java.FindClass(_plugin.MarshallingClass);
}

NativeValue AJavaPluginComponent::CallStatic(std::string_view method, NativeArguments arguments) const {
    if (_isCallingStatic) {
        arguments.insert(arguments.begin(), _handle);
        return Require(_javaUtil.get()).Call(method, arguments);
    }
    // The handle goes first, in a list whose room is kept from call to call.
    _isCallingStatic = true;
    _staticArguments.clear();
    _staticArguments.push_back(_handle);
    std::move(arguments.begin(), arguments.end(), std::back_inserter(_staticArguments));
    try {
        NativeValue result = Require(_javaUtil.get()).Call(method, _staticArguments);
        _isCallingStatic = false;
        _staticArguments.clear();
        return result;
    } catch (...) {
        _isCallingStatic = false;
        _staticArguments.clear();
        throw;
    }
}

NativeValue AJavaPluginComponent::CallHandle(std::string_view method,
                                             const NativeArguments& arguments) const {
    return Require(_handle.get()).Call(method, arguments);
}

void AJavaPluginComponent::CallStaticInLocalFrame(std::string_view method, NativeArguments arguments) const {
    JniUtil::CallInLocalFrame([&] { return CallStatic(method, std::move(arguments)); });
}

void AJavaPluginComponent::CallHandleInLocalFrame(std::string_view method,
                                                  const NativeArguments& arguments) const {
    JniUtil::CallInLocalFrame([&] { return CallHandle(method, arguments); });
}

void AJavaPluginComponent::OnDestroy() {
    _javaUtil = nullptr;
    if (const JavaRef handle = std::exchange(_handle, nullptr)) {
        handle->Call(_plugin.DestroyMethod);
    }
}

}  // namespace Plosk
