#pragma once

#include <memory>
#include <string>

namespace Drovik::Engine {

/// The desktop's on-screen keyboard: one line of text at the bottom of the window, which takes all input while it is
/// open. Enter confirms it; Escape, a click or leaving the window doesn't.
class TextPrompt {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    explicit TextPrompt(std::string text);
    ~TextPrompt();

    Status GetStatus() const { return m_Status; }
    const std::string& Text() const { return m_Text; }

private:
    class View;

    std::string m_Text;
    Status m_Status = Status::Visible;
    std::unique_ptr<View> m_View;
};

} // namespace Drovik::Engine
