#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/MovePlusText.h"
#include "base/MoveTextFormat.h"
#include "base/MoveValHandle.h"
#include "base/ValHandle.h"

namespace zanthmerlow::base {

class Position;

// The moves of one position with texts that are unique up to matching moves: clashing texts are
// escalated (source file, rank, captured piece, ...) one step at a time. A value used by one
// thread at a time; MovePlusTextListValHandle keeps the position alive.
class MovePlusTextList {
public:
    using Entry = ValHandle<MovePlusText>;

    MovePlusTextList(const Position* position, const MoveSet& moves, bool generate,
                     bool testCheckMate);
    MovePlusTextList(const MovePlusTextList&) = default;
    MovePlusTextList& operator=(const MovePlusTextList&) = default;
    virtual ~MovePlusTextList() = default;

    void setDefaultMoveTextFormat(ValHandle<MoveTextFormat> format);
    ValHandle<MoveTextFormat> getDefaultMoveTextFormat() const;
    void generateMoveText(bool testCheckMate);
    // The first entry with exactly this text, or an empty handle.
    Entry findMovePlusText(const std::string& text) const;
    Entry findMovePlusTextByMove(MoveValHandle move) const;
    MoveSet getMoves() const;
    bool isAnyMoveFlagged() const;
    std::string toString() const;

private:
    using TextIndex = std::multimap<std::string, std::size_t>;

    void giveFormats(bool testCheckMate);
    void escalateClashes();
    TextIndex indexByTextWithoutCheck() const;
    const std::string* findNonUniqueGroup(const TextIndex& index) const;
    std::vector<Entry*> collectGroup(const TextIndex& index, const std::string& text);
    static void resolveNonUniqueMoveText(const std::vector<Entry*>& group,
                                         const MoveTextFormat& baseFormat);
    static bool isResolved(const std::vector<Entry*>& group);
    static std::string unresolvedText(const std::vector<Entry*>& group);

    const Position* position_;
    bool moveTextValid_ = false;
    std::vector<Entry> movePlusTexts_;
    ValHandle<MoveTextFormat> defaultMoveTextFormat_;
};

// A copy sharing the entries and the format copy-on-write, for the list's handle.
MovePlusTextList* cloneMovePlusTextList(const MovePlusTextList& list);

template <>
struct ValHandleCopier<MovePlusTextList> {
    static MovePlusTextList* copy(const MovePlusTextList& source) {
        return cloneMovePlusTextList(source);
    }
};

}  // namespace zanthmerlow::base
