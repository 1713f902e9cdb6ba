/*
 * Resets, prints and prefixes a note. clear sets the code to 0 and empties the text, and
 * prependText joins prefix and text with no separator, so any space must be part of the prefix.
 */
#include "base/Note.h"

#include <utility>

#include <boost/format.hpp>

namespace zanthmerlow::base {

Note::Note(int code, std::string text) : code(code), text(std::move(text)) {}

void Note::clear() {
    code = 0;
    text.clear();
}

std::string Note::toString() const {
    return (boost::format("%1% %2%") % code % text).str();
}

void Note::prependText(const std::string& prefix) {
    text = (boost::format("%1%%2%") % prefix % text).str();
}

}  // namespace zanthmerlow::base
