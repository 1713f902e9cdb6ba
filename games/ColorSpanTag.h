#pragma once

#include <string>

namespace zanthmerlow::games {

// One span element of the toolkit's mark-up labels, as its opening and closing texts; both are
// empty when mark-up is off.
class ColorSpanTag {
public:
    ColorSpanTag() = default;
    explicit ColorSpanTag(const std::string& background);
    ColorSpanTag(const std::string& foreground, const std::string& background);
    virtual ~ColorSpanTag() = default;

    std::string getOpenTag() const { return openTag_; }
    std::string getCloseTag() const { return closeTag_; }

private:
    std::string openTag_;
    std::string closeTag_;
};

}  // namespace zanthmerlow::games
