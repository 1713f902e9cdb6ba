#pragma once

#include <wx/event.h>

#include "base/MagicPieceInfo.h"
#include "wxtools/PayloadEvent.h"

namespace zanthmerlow::wxtools {

// A special-command piece placed on the board.
class MagicPieceEvent : public PayloadEvent<wxCommandEvent, base::MagicPieceInfo> {
public:
    MagicPieceEvent(int id, base::MagicPieceInfo piece);
    ~MagicPieceEvent() override = default;

    base::MagicPieceInfo getMagicPieceInfo() const { return payload(); }
    // A full copy, piece included (the toolkit's own copy would lose it).
    wxEvent* Clone() const override;
};

wxDECLARE_EVENT(MAGIC_PIECE_EVENT, MagicPieceEvent);

}  // namespace zanthmerlow::wxtools
