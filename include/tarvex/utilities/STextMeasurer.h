#pragma once

#include <functional>
#include <string>

// The width in pixels of a text as a window would draw it in a font, behind a
// replaceable handler. Without windows the default gives every character (byte)
// DEFAULT_CHAR_WIDTH pixels, whatever the font; a host that draws text
// installs a measurer that knows its fonts. Font and window are the host's
// opaque handles.
class STextMeasurer
{
public:
    static constexpr int DEFAULT_CHAR_WIDTH = 8;

    using Handler = std::function<int(const std::string& text, const void* font, void* window)>;

    STextMeasurer() = delete;

    // Any thread.
    static int GetTextWidth(const std::string& text, const void* font = nullptr, void* window = nullptr);
    // Installs a handler (an empty one restores the default) and returns the
    // one installed before.
    static Handler SetHandler(Handler handler);
};
