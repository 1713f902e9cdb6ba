#pragma once

#include <string>

#include "base/KeyEvent.h"

namespace zanthmerlow::base {

// The key position with which the reconstructed game begins; always stable, and its ghost is
// the position's own.
class InitKeyEvent : public KeyEvent {
public:
    InitKeyEvent(PositionValHandle position, int keyNr, bool marked);

    bool isInitKeyEvent() const override { return true; }
    InitKeyEvent* clone() const override { return new InitKeyEvent(*this); }
    char getStructureChar() const override { return caseByStability('I'); }
    std::string toString() const override;

protected:
    InitKeyEvent(const InitKeyEvent&) = default;
};

}  // namespace zanthmerlow::base
