/*
 * Builds span texts whose colour values are inserted as given between single quotes; a foreground
 * colour adds its attribute after the background.
 */
#include "games/ColorSpanTag.h"

namespace zanthmerlow::games {

ColorSpanTag::ColorSpanTag(const std::string& background)
    : openTag_("<span background='" + background + "'>"), closeTag_("</span>") {}

ColorSpanTag::ColorSpanTag(const std::string& foreground, const std::string& background)
    : openTag_("<span background='" + background + "' foreground='" + foreground + "'>"),
      closeTag_("</span>") {}

}  // namespace zanthmerlow::games
