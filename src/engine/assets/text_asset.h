#pragma once

#include <string>
#include <utility>

#include "engine/assets/asset.h"

namespace Engine {

/// The bytes of a content file that is neither a template nor an image: a text, a JSON document, a table.
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string text) : _text(std::move(text)) {}

    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

}  // namespace Engine
