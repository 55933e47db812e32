#include "engine/core/app_static.h"

#include <vector>

namespace Engine {

namespace {

std::vector<Detail::AppStaticBase*>& AllStatics() {
    static auto* statics = new std::vector<Detail::AppStaticBase*>;
    return *statics;
}

}  // namespace

Detail::AppStaticBase::AppStaticBase() {
    AllStatics().push_back(this);
}

Detail::AppStaticBase::~AppStaticBase() {
    std::erase(AllStatics(), this);
}

void ResetAppStatics() {
    // By index: a reset may touch a function-local static for the first time.
    for (size_t index = 0; index < AllStatics().size(); ++index) {
        AllStatics()[index]->Reset();
    }
}

}  // namespace Engine
