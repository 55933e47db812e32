#pragma once

#include <string>
#include <utility>

#include "engine/core/object.h"

namespace Engine {

/// A named resource that lives outside any scene: a texture, a clip, a text. A data asset is a subclass with
/// `SERIALIZED` fields and a `REGISTER_TYPE`, written in `content/` as an element of the class's name.
class Asset : public Object {
public:
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// Frees the asset although it is still referred to: every `Ref` to it tests null from now on.
    void Destroy() { Expire(); }

    /// Runs once the loader has written the serialized fields.
    virtual void OnFieldsLoaded() {}

private:
    std::string _name;
};

}  // namespace Engine
