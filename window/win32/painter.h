#pragma once

#include "win32.h"

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "backend.h"

namespace window {

// One surface's image on Windows: a 32-bit DIB section at the window's scale (its DPI over 96), selected
// into a memory DC of its own.
class Painter {
public:
    struct Text {
        TextMetrics metrics;
        std::wstring text;
        int pixelSize;  // logical
        int advance;    // device pixels
        int height;
    };

    Painter(bool bold, Size size, double scale, Colour back);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    Text Prepare(std::string_view text, int pixelSize);
    void PrintText(const Text& text, PointF at, Colour colour, bool opaque, Colour back);
    void Fill(std::span<const FilledRect> rects);
    void DrawSlantedLine(PointF from, PointF to, Colour colour);
    void Clear(Colour colour);
    void Renew(Size size, double scale, Colour back);
    void Grow(Size size, Colour back);
    double Ratio() const { return scale_; }

    // Copies the image to its device rectangle on the target.
    void Present(HDC target, const Rect& device) const;

private:
    friend struct Probe;
    struct Bitmap {
        HBITMAP handle = nullptr;
        std::uint32_t* bits = nullptr;
        int width = 0;
        int height = 0;
    };
    static Bitmap MakeBitmap(Size logical, double scale);
    void Install(const Bitmap& image);
    HFONT FontFor(int pixelSize);
    void DropFonts();

    bool bold_;
    double scale_;
    HDC dc_ = nullptr;
    Bitmap image_;
    HGDIOBJ original_ = nullptr;  // the memory DC's own bitmap, put back before it goes
    std::map<int, HFONT> fonts_;  // by logical pixel size, at the present scale
};

} // namespace window
