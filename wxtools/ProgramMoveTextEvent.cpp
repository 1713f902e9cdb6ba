/*
 * Builds a PROGRAM_MOVE_TEXT_EVENT with the host's move text and the side that plays it.
 */
#include "wxtools/ProgramMoveTextEvent.h"

#include <utility>

#include "base/ApplicationException.h"

namespace zanthmerlow::wxtools {

ProgramMoveTextEvent::ProgramMoveTextEvent(int id, std::string text, bool isWhite, bool san)
    : wxThreadEvent(PROGRAM_MOVE_TEXT_EVENT, id),
      text_(std::move(text)),
      isWhite_(isWhite),
      san_(san) {
    // The check runs after the members are set, and the throw leaves no event to post.
    if (!san_) {
        throw base::ArgumentException("ProgramMoveTextEvent constructor: san must be true!");
    }
}

}  // namespace zanthmerlow::wxtools
