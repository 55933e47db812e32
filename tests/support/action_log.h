#pragma once

#include <any>
#include <boost/core/demangle.hpp>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

namespace ActionLogDetail {

struct Entries {
    std::vector<std::any> Actions;
};

template <class TAction>
struct Listener : virtual Entries, Handles<TAction> {
    void HandleDispatchAction(TAction action) override { Actions.emplace_back(std::move(action)); }
};

}  // namespace ActionLogDetail

/// Keeps the dispatched actions of the given types, in order, once it is registered.
template <class... TActions>
class ActionLog final : public Object, public ActionLogDetail::Listener<TActions>... {
public:
    /// Whether exactly these came, in this order.
    template <class... TExpected>
    bool IsSequence() const {
        size_t index = 0;
        return this->Actions.size() == sizeof...(TExpected) &&
               ((this->Actions[index++].type() == typeid(TExpected)) && ...);
    }

    template <class TAction>
    std::vector<TAction> All() const {
        std::vector<TAction> found;
        for (const std::any& action : this->Actions) {
            if (const auto* typed = std::any_cast<TAction>(&action)) {
                found.push_back(*typed);
            }
        }
        return found;
    }

    /// The actions' types without their namespaces, in order, with a space between.
    std::string Names() const {
        std::string names;
        for (const std::any& action : this->Actions) {
            const std::string name = boost::core::demangle(action.type().name());
            // The namespaces of the type go, and those of its template arguments too.
            const std::string outer = name.substr(0, name.find('<'));
            const std::string arguments = name.substr(outer.size());
            names += (names.empty() ? "" : " ") + outer.substr(outer.rfind(':') + 1) +
                     std::regex_replace(arguments, std::regex(R"(\w+::)"), "");
        }
        return names;
    }

    void Clear() { this->Actions.clear(); }
};

}  // namespace Taviolo
