/*
 * Builds a MAGIC_PIECE_EVENT holding the placed piece; Clone copies the whole event, piece
 * included.
 */
#include "wxtools/MagicPieceEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

MagicPieceEvent::MagicPieceEvent(int id, base::MagicPieceInfo piece)
    : PayloadEvent(MAGIC_PIECE_EVENT, id, std::move(piece)) {}

wxEvent* MagicPieceEvent::Clone() const {
    return new MagicPieceEvent(*this);
}

}  // namespace zanthmerlow::wxtools
