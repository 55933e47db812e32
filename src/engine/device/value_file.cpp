#include "engine/device/value_file.h"

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

constexpr int INDENT = 2;

}  // namespace

ValueFile::ValueFile(std::filesystem::path path) : _path(std::move(path)) {
    if (Files::Exists(_path)) {
        Load();
    }
}

const ValueFile::Value* ValueFile::Find(std::string_view key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

void ValueFile::Set(std::string_view key, Value value) {
    const Value* old = Find(key);
    _isChanged |= old == nullptr || *old != value;
    _values.insert_or_assign(std::string(key), std::move(value));
}

void ValueFile::Erase(std::string_view key) {
    _isChanged |= _values.erase(std::string(key)) > 0;
}

void ValueFile::Clear() {
    _isChanged |= !_values.empty();
    _values.clear();
}

bool ValueFile::Save() {
    if (!_isChanged) {
        return true;
    }
    Json document = Json::object();
    for (const auto& [key, value] : _values) {
        document[key] = std::visit([](const auto& held) { return Json(held); }, value);
    }
    try {
        Files::WriteOwnerOnly(_path, document.dump(INDENT, ' ', false, Json::error_handler_t::replace));
    } catch (const FileError& error) {
        LogError(error.what());
        return false;
    }
    _isChanged = false;
    return true;
}

void ValueFile::Load() {
    const Json document = Json::parse(Files::TryRead(_path).value_or(""), nullptr, false);
    if (!document.is_object()) {
        SetAside();
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_number_integer()) {
            _values[key] = value.get<int32_t>();
        } else if (value.is_number_float()) {
            _values[key] = value.get<float>();
        } else if (value.is_string()) {
            _values[key] = value.get<std::string>();
        }
    }
}

void ValueFile::SetAside() {
    // Nothing of the content goes into the message: it may be secret.
    LogError(_path.string() + " is damaged or unreadable, and has been set aside");
    std::error_code ignored;
    std::filesystem::rename(_path, _path.string() + ".damaged", ignored);
}

}  // namespace Engine
