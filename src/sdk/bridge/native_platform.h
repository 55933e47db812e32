#pragma once

#include "sdk/bridge/java_bridge.h"

namespace Plosk {

/// The exported C functions of a library, called by name. Handles are 64-bit integers and truths 32-bit ones;
/// texts are copied both ways, and null is a null pointer.
class INativeLibrary {
public:
    virtual ~INativeLibrary() = default;
    virtual NativeValue Call(std::string_view entryPoint, const NativeArguments& arguments = {}) = 0;
};

/// What lies below the SDK on this device. A component whose side is missing is replaced by its dummy.
struct NativePlatform {
    /// Set it before the app starts. It outlasts a restart of the app.
    static NativePlatform& Installed();

    /// Throws when there is none of that name.
    std::shared_ptr<INativeLibrary> Library(const std::string& name) const;

    std::shared_ptr<IJavaBridge> Java;
    std::map<std::string, std::shared_ptr<INativeLibrary>> Libraries;
};

/// A component that the platform can send messages to.
class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;
    /// Ignores a method that is not its own.
    virtual void ReceiveMessage(std::string_view method, std::string_view text) = 0;
};

/// How the platform answers, from any thread: the receivers on the scene object of that name get the message
/// in the next frame. One that cannot be handled is logged, without its text. The texts are copied into room
/// that the messages reuse, so that once warm a message allocates nothing.
void SendToSceneObject(std::string_view objectName, std::string_view method, std::string_view text);

}  // namespace Plosk
