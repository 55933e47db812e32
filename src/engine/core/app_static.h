#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine {

/// Puts every `AppStatic` back to its initial value. Part of the app's teardown.
void ResetAppStatics();

namespace Detail {

class AppStaticBase {
public:
    AppStaticBase(const AppStaticBase&) = delete;
    AppStaticBase& operator=(const AppStaticBase&) = delete;

    virtual void Reset() = 0;

protected:
    AppStaticBase();
    ~AppStaticBase();
};

}  // namespace Detail

/// Mutable class-wide state that lasts for one run of the app, so that a test can start the app again:
///
///     static inline AppStatic<int> s_carouselIndex{0};      ++*s_carouselIndex;
template <class T>
class AppStatic final : public Detail::AppStaticBase {
public:
    AppStatic() = default;
    explicit AppStatic(T initial) : _value(initial), _initial(std::move(initial)), _restore(&Restore) {}

    T& operator*() { return _value; }
    T* operator->() { return &_value; }

    AppStatic& operator=(T value) {
        _value = std::move(value);
        return *this;
    }

    void Reset() override {
        if (_restore != nullptr) {
            _restore(*this);
            return;
        }
        if constexpr (std::is_default_constructible_v<T>) {
            std::destroy_at(&_value);
            std::construct_at(&_value);
        }
    }

private:
    // Reached through a pointer, so that only a value with an initial one has to be copyable.
    static void Restore(AppStatic& self) { self._value = *self._initial; }

    T _value{};
    std::optional<T> _initial;
    void (*_restore)(AppStatic&) = nullptr;
};

}  // namespace Engine
