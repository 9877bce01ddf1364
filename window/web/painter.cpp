/*
 * Draws one surface on a canvas that the page's script holds and this side knows by an integer
 * handle, taken in the constructor and given back in the destructor. Prepare measures a text and
 * keeps the font string and metrics that PrintText needs later. Fills and canvas sizes become
 * device pixels here, while text and slanted lines go over in logical units together with the
 * ratio. Present copies the part inside a clip to the page.
 */
#include "painter.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "window/image.h"

// The page's canvases, by handle; handle 0 is the page's own (see page/page.js).
// Colours go over as 0xRRGGBB; the page turns them into the canvas's strings.
EM_JS(int, pk2_canvas_new, (int width, int height, int back), {
    return Parukemu2Page.newCanvas(width, height, back);
});
EM_JS(void, pk2_canvas_free, (int canvas), { Parukemu2Page.freeCanvas(canvas); });
// Renew passes 0 for keep and Grow passes 1. The handle stays the same, so canvas_ needs no
// update.
EM_JS(void, pk2_canvas_renew, (int canvas, int width, int height, int back, int keep), {
    Parukemu2Page.renewCanvas(canvas, width, height, back, keep);
});
EM_JS(void, pk2_fill, (int canvas, int x, int y, int width, int height, int colour), {
    Parukemu2Page.fill(canvas, x, y, width, height, colour);
});
// HEAPF64 counts in doubles, hence the shift: byte address 4096 is element 512. The caller must
// provide room for seven doubles.
EM_JS(void, pk2_measure, (const char* text, const char* font, double* out), {
    var m = Parukemu2Page.measure(UTF8ToString(text), UTF8ToString(font));
    for (var i = 0; i < 7; ++i)
        HEAPF64[(out >> 3) + i] = m[i];
});
EM_JS(void, pk2_text, (int canvas, const char* text, const char* font, double x, double baseline, double ratio,
                       int colour), {
    Parukemu2Page.text(canvas, UTF8ToString(text), UTF8ToString(font), x, baseline, ratio, colour);
});
EM_JS(void, pk2_line, (int canvas, double x1, double y1, double x2, double y2, double ratio, int colour), {
    Parukemu2Page.line(canvas, x1, y1, x2, y2, ratio, colour);
});
EM_JS(int, pk2_canvas_width, (int canvas), { return Parukemu2Page.width(canvas); });
EM_JS(int, pk2_canvas_height, (int canvas), { return Parukemu2Page.height(canvas); });
EM_JS(void, pk2_present, (int canvas, int sourceX, int sourceY, int x, int y, int width, int height), {
    Parukemu2Page.present(canvas, sourceX, sourceY, x, y, width, height);
});

namespace window {
namespace {

// The page's face: a subset of IPA P Gothic under a name of its own, as the font's licence asks.
constexpr std::string_view kShippedFace = PARUKEMU2_SHIPPED_FACE;

int PageColour(Colour colour)
{
    return static_cast<int>(PixelOf(colour));
}

// One family, which the page's style sheet makes a device's own ＭＳ Ｐゴシック where it has one and the face
// the page ships elsewhere: the canvas looks up no face that a device lacks.
std::string Font(bool bold, int pixelSize)
{
    std::string font = bold ? "bold " : "";
    font += std::to_string(pixelSize) + "px \"";
    return font.append(kShippedFace).append("\"");
}

int DeviceLength(int logical, double ratio)
{
    // Rounded up so that a fraction of a device pixel is still covered: 101 at ratio 1.25 is
    // 126.25, which gives 127.
    return static_cast<int>(std::ceil(logical * ratio));
}

} // namespace

Painter::Painter(bool bold, Size size, double ratio, Colour back)
    : bold_(bold), ratio_(ratio),
      canvas_(pk2_canvas_new(DeviceLength(size.width, ratio), DeviceLength(size.height, ratio), PageColour(back)))
{
}

Painter::~Painter()
{
    pk2_canvas_free(canvas_);
}

Painter::Text Painter::Prepare(std::string_view utf8, int pixelSize) const
{
    Text text{{}, 0, std::string(utf8), Font(bold_, pixelSize)};
    // advance, the face's ascent and descent, the ink's reach left, right, up and down of the pen
    std::array<double, 7> m{};
    pk2_measure(text.text.c_str(), text.font.c_str(), m.data());
    text.ascent = m[1];
    text.metrics.advance = m[0];
    text.metrics.height = m[1] + m[2];
    // The ink box holds at least the whole line box, and more where glyphs reach outside it. With
    // advance 10, ascent 12, descent 3 and reaches of 1 left, 9 right, 14 up and 2 down, it starts
    // at (-1, -2) and measures 11 by 17.
    const double left = std::min(0.0, -m[3]), top = std::min(0.0, m[1] - m[5]);
    const double right = std::max(m[0], m[4]), bottom = std::max(text.metrics.height, m[1] + m[6]);
    text.metrics.ink = RectF{left, top, right - left, bottom - top};
    return text;
}

void Painter::PrintText(const Text& text, PointF at, Colour colour, bool opaque, Colour back)
{
    // The background must come before the glyphs, or it would cover them. It fills the line box
    // only, not ink that reaches beyond.
    if (opaque)
        FillDevice(RectF{at.x, at.y, text.metrics.advance, text.metrics.height}, back);
    // The caller gives the line box's top but the page wants the baseline: top 20 with ascent 12
    // goes over as 32.
    pk2_text(canvas_, text.text.c_str(), text.font.c_str(), at.x, at.y + text.ascent, ratio_, PageColour(colour));
}

void Painter::Fill(std::span<const FilledRect> rects)
{
    for (const FilledRect& rect : rects) {
        const Rect device = DeviceRect(rect.area, ratio_);
        pk2_fill(canvas_, device.x, device.y, device.w, device.h, PageColour(rect.colour));
    }
}

void Painter::FillDevice(const RectF& logical, Colour colour)
{
    // Edges are rounded, not widths, so neighbouring areas meet without gap or overlap. At ratio
    // 1.5, logical 1 to 2 fills device 2 to 3, and 2 to 3 fills 3 to 5.
    const auto device = [this](double at) { return static_cast<int>(std::lround(at * ratio_)); };
    const int left = device(logical.x), top = device(logical.y);
    pk2_fill(canvas_, left, top, device(logical.right()) - left, device(logical.bottom()) - top, PageColour(colour));
}

void Painter::DrawSlantedLine(PointF from, PointF to, Colour colour)
{
    // The half moves each end from a logical pixel's corner to its centre: (3, 4) becomes (3.5,
    // 4.5).
    pk2_line(canvas_, from.x + 0.5, from.y + 0.5, to.x + 0.5, to.y + 0.5, ratio_, PageColour(colour));
}

void Painter::Clear(Colour colour)
{
    pk2_fill(canvas_, 0, 0, pk2_canvas_width(canvas_), pk2_canvas_height(canvas_), PageColour(colour));
}

void Painter::Renew(Size size, double ratio, Colour back)
{
    // Later drawing scales by this ratio, so it must change together with the canvas's size.
    ratio_ = ratio;
    pk2_canvas_renew(canvas_, DeviceLength(size.width, ratio), DeviceLength(size.height, ratio), PageColour(back), 0);
}

void Painter::Grow(Size size, Colour back)
{
    pk2_canvas_renew(canvas_, DeviceLength(size.width, ratio_), DeviceLength(size.height, ratio_), PageColour(back), 1);
}

void Painter::Present(const Rect& device, const Rect& clip) const
{
    // The overlap of image and clip, then its offset within the image. An image at (10, 10) of 100
    // by 50 under a clip at (40, 0) of 30 by 30 copies 30 by 20 from (30, 0) to (40, 10); without
    // overlap nothing is called.
    const int left = std::max(device.x, clip.x), top = std::max(device.y, clip.y);
    const int right = std::min(device.x + device.w, clip.x + clip.w), bottom = std::min(device.y + device.h, clip.y + clip.h);
    if (right > left && bottom > top)
        pk2_present(canvas_, left - device.x, top - device.y, left, top, right - left, bottom - top);
}

} // namespace window
