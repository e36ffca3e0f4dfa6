#pragma once

#include <functional>
#include <string>

// The text clipboard, behind a replaceable handler. The default keeps the text
// in a buffer of the process; a host with a desktop session installs a
// handler that reaches the real clipboard.
class SClipboard
{
public:
    struct Handler
    {
        std::function<std::string()> getText;
        std::function<void(const std::string&)> setText;
    };

    SClipboard() = delete;

    // The text on the clipboard, "" when there is none. Any thread.
    static std::string GetText();
    static void SetText(const std::string& text);
    // Installs a handler (one with an empty function restores the default) and
    // returns the one installed before.
    static Handler SetHandler(Handler handler);
};
