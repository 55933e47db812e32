#pragma once

#include <string>

namespace Engine {

/// The system's clipboard. With no window the text stays inside the app.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;

    virtual std::string Text() const;
    virtual void SetText(const std::string& text);

private:
    std::string _text;
};

}  // namespace Engine
