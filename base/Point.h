#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

namespace zanthmerlow::base {

// A square or a step between squares on a board: x counts columns from the left, y data rows.
class Point {
public:
    constexpr Point(int x, int y) : x(x), y(y) {}

    Point operator+(const Point& other) const { return Point(x + other.x, y + other.y); }
    Point operator-(const Point& other) const { return Point(x - other.x, y - other.y); }
    Point operator-() const { return Point(-x, -y); }
    Point operator*(int n) const { return Point(n * x, n * y); }
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Point& other) const { return !(*this == other); }
    // Row-major order, so that sets of squares run like the board is read.
    bool operator<(const Point& other) const { return y != other.y ? y < other.y : x < other.x; }

    bool isInvalid() const;
    // The number of king steps this step takes.
    int chebyshevLength() const { return std::max(std::abs(x), std::abs(y)); }
    // The unit step of this step, which must lie in one of the 8 king directions.
    Point toDirection() const;
    std::string toString() const;

    int x;
    int y;
};

// Marks "no square", for example an absent en-passant square.
inline constexpr Point INVALID_POINT(-1, -1);

}  // namespace zanthmerlow::base
