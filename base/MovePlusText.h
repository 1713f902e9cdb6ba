#pragma once

#include <string>

#include "base/MoveTextFormat.h"
#include "base/MoveValHandle.h"
#include "base/ValHandle.h"

namespace zanthmerlow::base {

// One move with its text in one format, and the same text without the check sign. A value:
// used by one thread at a time and shared only through copy-on-write handles.
class MovePlusText {
public:
    explicit MovePlusText(MoveValHandle move);
    MovePlusText(const MovePlusText&) = default;
    MovePlusText& operator=(const MovePlusText&) = default;
    virtual ~MovePlusText() = default;

    MoveValHandle getMove() const;
    const std::string& getMoveText() const;
    const std::string& getMoveTextWithoutCheck() const;
    ValHandle<MoveTextFormat> getFormat() const;
    void setFormat(ValHandle<MoveTextFormat> format);
    // As setFormat, but the move keeps its own check and mate flags.
    void setFormatKeepingCheck(ValHandle<MoveTextFormat> format);
    void updateMoveTexts();

private:
    void checkInvariants() const;

    MoveValHandle move_;
    std::string moveText_;
    std::string moveTextWithoutCheck_;
    ValHandle<MoveTextFormat> format_;
    ValHandle<MoveTextFormat> formatWithoutCheck_;
};

// A member-wise heap copy, for the copy-on-write handle.
MovePlusText* cloneMovePlusText(const MovePlusText& movePlusText);

template <>
struct ValHandleCopier<MovePlusText> {
    static MovePlusText* copy(const MovePlusText& source) { return cloneMovePlusText(source); }
};

}  // namespace zanthmerlow::base
