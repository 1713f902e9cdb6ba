#pragma once

#include <string>

namespace zanthmerlow::base {

// Options of a text diagram: coloured mark-up (screen) or plain text (clipboard), the border
// and the colour names in the toolkit's mark-up form.
class FontDiagramSettings {
public:
    FontDiagramSettings(int borderWidth, bool markup)
        : markup_(markup), borderWidth_(borderWidth) {}

    bool hasMarkup() const { return markup_; }
    int getBorderWidth() const { return borderWidth_; }
    bool hasBorder() const { return borderWidth_ > 0; }
    std::string getTextColour() const { return textColour_; }
    std::string getBackgroundColour() const { return backgroundColour_; }
    std::string getAddedColour() const { return addedColour_; }
    std::string getRemovedColour() const { return removedColour_; }

private:
    bool markup_;
    int borderWidth_;
    std::string textColour_ = "#000000";
    std::string backgroundColour_ = "#ffffff";
    std::string addedColour_ = "#7fff7f";
    std::string removedColour_ = "#ff7f7f";
};

}  // namespace zanthmerlow::base
