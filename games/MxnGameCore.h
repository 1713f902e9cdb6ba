#pragma once

#include <string>

#include "base/GameCore.h"
#include "base/MoveTextFormat.h"
#include "base/MxnLayout.h"
#include "base/Point.h"
#include "base/RefHandle.h"
#include "games/PieceSet.h"

namespace zanthmerlow::games {

// Base of every game core: a game on a rectangular board whose squares hold piece masks of type
// T (unsigned short for chess and draughts, unsigned char for gobang, tic-tac-toe and reversi).
// Immutable after construction like every core.
template <typename T>
class MxnGameCore : public base::GameCore {
public:
    explicit MxnGameCore(base::MxnLayout layout);
    ~MxnGameCore() override;

    // The name and the layout on one line.
    std::string getDescription() const override;
    const base::MxnLayout& getLayout() const override { return layout_; }

    virtual base::RefHandle<PieceSet<T>> getPieceSet() const = 0;
    // Square (0, 0) of the board data is the top-left square and rows count downwards.
    virtual bool hasTopLeftOrigin() const = 0;
    // Square (0, 0) of the board data is the bottom-left square and rows count upwards.
    virtual bool hasBottomLeftOrigin() const = 0;

    // The format's translation of a piece character, or the character itself.
    static std::string translatePieceChar(char pieceChar, base::MoveTextFormat format);
    // The square's text in the format's coordinates; the flags choose the parts of an
    // algebraic text, a numeric text is always whole. Undetermined formats write nothing.
    std::string squareToString(base::Point square, bool withFile, bool withRank,
                               base::MoveTextFormat format) const;
    // The square a text names in the format's coordinates, not checked against the board.
    base::Point stringToSquare(std::string text, base::MoveTextFormat format) const;

protected:
    MxnGameCore(const MxnGameCore&) = default;

private:
    // The row of a data square counted from the top of the board.
    int rowFromTop(int y) const;

    base::MxnLayout layout_;
};

extern template class MxnGameCore<unsigned char>;
extern template class MxnGameCore<unsigned short>;

}  // namespace zanthmerlow::games
