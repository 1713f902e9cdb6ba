#pragma once

#include <string>
#include <string_view>

#include "base/FontDiagramSettings.h"
#include "base/MoveTextFormat.h"
#include "base/MxnLayout.h"
#include "base/Point.h"
#include "base/RefHandle.h"
#include "games/BoardData.h"
#include "games/MxnGameCore.h"

namespace zanthmerlow::games {

// Board data of a width x height board bound to the game core whose layout, piece set and
// orientation it uses. The core decides which board row is data row 0: the top row for a core
// with the top-left origin, the bottom row for one with the bottom-left origin. Texts and scans
// run from the top row down. The core is not owned: whoever owns the board data holds the core.
template <typename T>
class MxnBoardData : public BoardData {
public:
    bool isMxnBoardData() const override { return true; }

    // Square access without a bounds check; callers that take squares from outside test them
    // with contains first.
    virtual T at(const base::Point& square) const = 0;
    virtual T& at(const base::Point& square) = 0;
    virtual T at(int x, int y) const = 0;
    virtual T& at(int x, int y) = 0;
    // The squares row by row, row y starting getStride() * y entries in, for the loops that read
    // many squares (move generation); valid while the board lives.
    virtual const T* getSquares() const = 0;
    virtual int getStride() const = 0;
    // The squares that differ from the other board: the piece of this board and the square, for
    // squares that received something first, for squares that became empty after them.
    virtual std::string getChangesString(const MxnBoardData<T>& other,
                                         base::MoveTextFormat format) const;

    bool isPossible() const override;
    bool isDetermined() const override;
    bool isAmbiguous() const override;
    std::string toFenString() const override;

    const base::MxnLayout& getLayout() const { return layout_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const MxnGameCore<T>& getGameCore() const { return *core_; }
    base::RefHandle<PieceSet<T>> getPieceSet() const { return core_->getPieceSet(); }
    bool contains(const base::Point& square) const;
    // The data row of row r counted from the top of the board.
    int toDataRow(int rowFromTop) const;
    // The y step from the top row outwards, and its opposite.
    int getUpStep() const;
    int getDownStep() const { return -getUpStep(); }

    // Border glyphs of the font diagram, one 8-bit character each.
    std::string topBorderString(base::FontDiagramSettings settings) const;
    std::string bottomBorderString(base::FontDiagramSettings settings) const;
    std::string leftBorderString(base::FontDiagramSettings settings) const;
    std::string rightBorderString(base::FontDiagramSettings settings) const;

    // The plug-in position text: squares from the top row down, runs of empty squares as
    // numbers.
    std::string toPluginFenString() const;
    // The piece lists of a draughts FEN: "W", the white pieces, ":B", the black pieces.
    std::string toDraughtsPiecesString(base::MoveTextFormat format) const;

    // The framed board text with row numbers and column letters.
    std::string toBoardString() const;
    // Font diagrams, one glyph of the diagram font per square; 16-bit boards only. Marked squares
    // share no piece with the reference: with one reference they get the added colour when
    // added is set and the removed colour otherwise; with two, squares differing from the first
    // get the removed colour, other squares differing from the second the added colour.
    std::string toFontDiagram(base::FontDiagramSettings settings) const;
    std::string toFontDiagram(base::FontDiagramSettings settings, const MxnBoardData& reference,
                              bool added) const;
    std::string toFontDiagram(base::FontDiagramSettings settings,
                              const MxnBoardData& firstReference,
                              const MxnBoardData& secondReference) const;

protected:
    explicit MxnBoardData(const MxnGameCore<T>& core);
    MxnBoardData(const MxnBoardData&) = default;
    MxnBoardData& operator=(const MxnBoardData&) = default;

    // Refuses a board of another layout with "<operation> : layout mismatch!".
    // Refuses another layout with "<who><operation> : layout mismatch!".
    void requireSameLayout(const MxnBoardData& other, std::string_view who,
                           std::string_view operation = {}) const;

private:
    std::string borderString(base::FontDiagramSettings settings, int dy) const;

    base::MxnLayout layout_;
    int width_;
    int height_;
    const MxnGameCore<T>* core_;
};

extern template class MxnBoardData<unsigned char>;
extern template class MxnBoardData<unsigned short>;

}  // namespace zanthmerlow::games
