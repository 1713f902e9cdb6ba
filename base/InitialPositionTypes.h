#pragma once

#include <string>

namespace zanthmerlow::base {

// How a game's start position is chosen; passed around as a plain int (startType).
class InitialPositionTypes {
public:
    static constexpr int INIT_DEFAULT = 0;
    static constexpr int INIT_DETECT = 1;
    static constexpr int INIT_RANDOM = 2;
    static constexpr int INIT_SETUP = 3;

    static std::string typeToString(int type);
};

}  // namespace zanthmerlow::base
