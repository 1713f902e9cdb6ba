#pragma once

#include <string>

namespace zanthmerlow::base {

// A numbered remark on a game. The game writer prints codes 1000-1999, 2000-2999 and
// 3000-3999 each under an option of its own.
class Note {
public:
    Note(int code, std::string text);

    void clear();
    // "code text"
    std::string toString() const;
    void prependText(const std::string& prefix);

    int code;
    std::string text;
};

}  // namespace zanthmerlow::base
