#pragma once

#include <string>

namespace zanthmerlow::base {

// Long notation (source and destination) or short notation (destination only). Default is
// the game's own choice, which the game core resolves before a text is written.
class NotationFormat {
    static constexpr int DEFAULT = 0;
    static constexpr int LONG = 1;
    static constexpr int SHORT = 2;

public:
    static const NotationFormat Default;
    static const NotationFormat Long;
    static const NotationFormat Short;

    constexpr NotationFormat() : notationFormat_(DEFAULT) {}
    // "Default", "Long" or "Short", case-sensitive; any other text reads as Default.
    explicit NotationFormat(const std::string& text);
    virtual ~NotationFormat() = default;

    // From the position in the settings window's choice list: 0 Default, 1 Short, 2 Long.
    static NotationFormat fromIndex(int index);
    unsigned toIndex() const;
    bool isDetermined() const { return notationFormat_ != DEFAULT; }
    std::string toString() const;

    bool operator==(const NotationFormat& other) const {
        return notationFormat_ == other.notationFormat_;
    }
    bool operator!=(const NotationFormat& other) const { return !(*this == other); }

private:
    constexpr explicit NotationFormat(int value) : notationFormat_(value) {}

    int notationFormat_;
};

}  // namespace zanthmerlow::base
