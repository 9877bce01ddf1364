#pragma once
// Points, sizes and rectangles in logical pixels, free of any toolkit. A Rect's right and bottom are its
// last pixels, as a toolkit's integer rectangles count them; a RectF's edges are exact.

#include <algorithm>
#include <cmath>
#include <ostream>

namespace window {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr bool operator==(Point, Point) = default;
};

struct PointF {
    double x = 0;
    double y = 0;
    friend constexpr bool operator==(PointF, PointF) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr int left() const { return x; }
    constexpr int top() const { return y; }
    constexpr int right() const { return x + w - 1; }
    constexpr int bottom() const { return y + h - 1; }
    constexpr int width() const { return w; }
    constexpr int height() const { return h; }
    constexpr bool isEmpty() const { return w <= 0 || h <= 0; }
    constexpr Point topLeft() const { return {x, y}; }
    constexpr Point bottomRight() const { return {right(), bottom()}; }
    constexpr Size size() const { return {w, h}; }
    constexpr Rect translated(Point by) const { return {x + by.x, y + by.y, w, h}; }
    constexpr Rect adjusted(int dx1, int dy1, int dx2, int dy2) const
    {
        return {x + dx1, y + dy1, w - dx1 + dx2, h - dy1 + dy2};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr Rect united(const Rect& other) const
    {
        if (other.isEmpty())
            return *this;
        if (isEmpty())
            return other;
        const int l = std::min(x, other.x), t = std::min(y, other.y);
        return {l, t, std::max(right(), other.right()) - l + 1, std::max(bottom(), other.bottom()) - t + 1};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;

    // The rectangle from one corner pixel to the other, both included, whichever way round they are given.
    static constexpr Rect Spanning(Point a, Point b)
    {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x) + 1, std::abs(b.y - a.y) + 1};
    }
};

struct RectF {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    constexpr bool isEmpty() const { return w <= 0 || h <= 0; }
    constexpr double right() const { return x + w; }
    constexpr double bottom() const { return y + h; }
    // Wholly inside; an empty rectangle contains nothing.
    constexpr bool contains(const RectF& other) const
    {
        return !isEmpty() && !other.isEmpty() && other.x >= x && other.y >= y && other.right() <= right() &&
               other.bottom() <= bottom();
    }
    // The whole pixels it touches.
    Rect Aligned() const
    {
        const int l = static_cast<int>(std::floor(x)), t = static_cast<int>(std::floor(y));
        return {l, t, static_cast<int>(std::ceil(right())) - l, static_cast<int>(std::ceil(bottom())) - t};
    }
    friend constexpr bool operator==(const RectF&, const RectF&) = default;
};

// For a failing check: (x, y), w x h, a rectangle as both.
inline void PrintTo(Point point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}
inline void PrintTo(Size size, std::ostream* out)
{
    *out << size.width << " x " << size.height;
}
inline void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << rect.w << " x " << rect.h << " at (" << rect.x << ", " << rect.y << ")";
}

// Where a rectangle of logical pixels lies in device pixels: each edge rounded on its own, so that
// rectangles that meet in logical pixels meet in device pixels at any ratio, with no gap or overlap. Below a
// ratio of 1 a rectangle that is not empty still covers at least one device pixel each way, or a one-pixel
// line would vanish (at 0.9, row 124 rounds to 112 at both edges).
inline Rect DeviceRect(const Rect& logical, double ratio)
{
    const auto device = [ratio](int at) { return static_cast<int>(std::lround(at * ratio)); };
    const auto length = [](int from, int to, int logicalLength) { return logicalLength > 0 ? std::max(1, to - from) : to - from; };
    const int left = device(logical.left()), top = device(logical.top());
    return {left, top, length(left, device(logical.left() + logical.width()), logical.width()),
            length(top, device(logical.top() + logical.height()), logical.height())};
}

} // namespace window
