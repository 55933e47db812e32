#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// Named values in an owner-only JSON file. A damaged file is reported, set aside with the ending ".damaged"
/// and counts as empty.
class ValueFile {
public:
    using Value = std::variant<int32_t, float, std::string>;

    explicit ValueFile(std::filesystem::path path);

    /// `fallback` when the key is missing or holds another type.
    template <class T>
    T Get(std::string_view key, T fallback) const {
        const T* value = std::get_if<T>(Find(key));
        return value != nullptr ? *value : fallback;
    }

    const Value* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Erase(std::string_view key);
    void Clear();

    /// Writes the file if anything has changed. A failure is logged, and the changes stay for the next try.
    bool Save();

private:
    void Load();
    void SetAside();

    std::filesystem::path _path;
    std::map<std::string, Value, std::less<>> _values;
    bool _isChanged = false;
};

}  // namespace Engine
