#pragma once

#include <string>

#include <wx/event.h>

namespace zanthmerlow::wxtools {

// The host's move as a SAN text, with the side that plays it.
class ProgramMoveTextEvent : public wxThreadEvent {
public:
    // Raises ArgumentException unless san is true: only SAN texts are parsed.
    ProgramMoveTextEvent(int id, std::string text, bool isWhite, bool san);
    ~ProgramMoveTextEvent() override = default;

    std::string getMoveText() const { return text_; }
    bool isWhite() const { return isWhite_; }

private:
    std::string text_;
    bool isWhite_;
    bool san_;
};

wxDECLARE_EVENT(PROGRAM_MOVE_TEXT_EVENT, ProgramMoveTextEvent);

}  // namespace zanthmerlow::wxtools
