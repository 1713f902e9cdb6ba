#pragma once

#include <string>

namespace zanthmerlow::games {

// A colour is a bit set so that one type can say "either player" or "any colour".
using Color = int;

inline constexpr Color NEUTRAL = 1;
inline constexpr Color BLACK = 2;
inline constexpr Color WHITE = 4;
inline constexpr Color UNKNOWN = 7;

// Conversions between colours, colour numbers (white 0, black 1, neutral -1; the index of
// per-player tables) and texts. Stateless; any thread may call them.
class Colors {
public:
    static std::string toString(Color color, bool flag);
    static Color nrToColor(int nr);
    static int colorTnNr(Color color);
    static Color otherColor(Color color);
};

}  // namespace zanthmerlow::games
