/*
 * Creates captioned windows, reads window properties and sends keys through Xlib, on a display
 * connection the caller passes to each call. Writing and reading a caption use the same two atoms,
 * so the one finds what the other stored. Both readers copy what Xlib allocated into a standard
 * container and free it before returning.
 */
#include "x_window.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace x_window {

WindowId CaptionedWindow(Display* display, const std::string& caption, int x, int y, int width, int height)
{
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, 0, 0xFFFFFF);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption.data()), static_cast<int>(caption.size()));
    return window;
}

std::string Name(Display* display, WindowId window)
{
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // The length counts four-byte units, so up to 4096 bytes are read; a property of another type
    // gives a count of 0 and so an empty text.
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        text.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return text;
}

std::vector<unsigned long> Property(Display* display, WindowId window, const char* name)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success &&
        data) {
        if (format == 32) {
            // Xlib hands over 32-bit items as longs, eight bytes each on 64-bit Linux, so a 32-bit
            // pointer would split the values.
            const auto* longs = reinterpret_cast<unsigned long*>(data);
            values.assign(longs, longs + count);
        } else {
            values.assign(data, data + count);
        }
        XFree(data);
    }
    return values;
}

void FakeKey(Display* display, unsigned keycode, bool down)
{
    XTestFakeKeyEvent(display, keycode, down ? True : False, CurrentTime);
    // Sends the buffered request and waits until the server has handled it; False keeps the queued
    // events.
    XSync(display, False);
}

} // namespace x_window
