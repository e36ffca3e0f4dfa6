#pragma once

#include <functional>
#include <string>

// Message boxes, without windows: every box goes through one replaceable
// handler. The default handler writes the caption and the text to standard
// error and to the tracking log (TRACK_CHANNEL) and answers with the box's
// default button, so an unattended engine never blocks on a question. Hosts
// with a user interface, and tests, install their own. The type and result
// values are those of the system the engine's boxes were written for.
class SMessageBox
{
public:
    // A box's type: one button set, one icon and one default button, or'ed.
    enum Type : unsigned
    {
        MB_OK = 0x0,
        MB_OKCANCEL = 0x1,
        MB_ABORTRETRYIGNORE = 0x2,
        MB_YESNOCANCEL = 0x3,
        MB_YESNO = 0x4,
        MB_RETRYCANCEL = 0x5,

        MB_ICONHAND = 0x10,
        MB_ICONERROR = 0x10,
        MB_ICONSTOP = 0x10,
        MB_ICONQUESTION = 0x20,
        MB_ICONEXCLAMATION = 0x30,
        MB_ICONWARNING = 0x30,
        MB_ICONASTERISK = 0x40,
        MB_ICONINFORMATION = 0x40,

        MB_DEFBUTTON1 = 0x000,
        MB_DEFBUTTON2 = 0x100,
        MB_DEFBUTTON3 = 0x200,
    };
    // The button pressed.
    enum Result : int
    {
        IDOK = 1,
        IDCANCEL = 2,
        IDABORT = 3,
        IDRETRY = 4,
        IDIGNORE = 5,
        IDYES = 6,
        IDNO = 7,
    };
    static constexpr unsigned BUTTONS_MASK = 0x00F;
    static constexpr unsigned ICON_MASK = 0x0F0;
    static constexpr unsigned DEFBUTTON_MASK = 0xF00;
    static constexpr int TRACK_CHANNEL = 0;

    // Gets the caption, the text and the type (buttons | icon | default
    // button); returns a Result.
    using Handler = std::function<int(const std::string& caption, const std::string& text, unsigned type)>;

    SMessageBox() = delete;

    // Shows the box through the installed handler; may be called from any thread.
    static int Show(const std::string& caption, const std::string& text, unsigned type = MB_OK);
    // Installs a handler (an empty one restores the default) and returns the
    // one installed before.
    static Handler SetHandler(Handler handler);
    // The result of the type's default button: the first button unless
    // MB_DEFBUTTON2 or MB_DEFBUTTON3 name one the box has. Unknown button sets
    // count as MB_OK.
    static int DefaultAnswer(unsigned type);
};
