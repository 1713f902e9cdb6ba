#pragma once

#include <string>
#include <vector>

#include "games/PlayMove.h"

namespace zanthmerlow::games {

// A piece that a jump captures.
template <typename T>
struct Prisoner {
    base::Point square;
    T piece;

    bool operator<(const Prisoner& other) const;
    bool operator==(const Prisoner& other) const;
};

// A piece going from one square to another (chess and draughts). The kinds below answer their
// own tests and getters; all slide moves share one total order and the text writers.
template <typename T>
class SlideMove : public PlayMove<T> {
public:
    SlideMove(const MxnGameCore<T>* gameCore, int player, T pieceId, base::Point from,
              base::Point to, bool firstFlag, bool undoable);

    bool isSlideMove() const override;
    const SlideMove<T>& toSlideMove() const override;
    base::Point getSource() const override;
    base::Point getDest() const override;
    bool operator<(const base::Move& other) const override;
    bool operator==(const base::Move& other) const override;

    virtual bool isCapture() const;
    virtual bool isEnPassant() const;
    virtual bool isDoubleStep() const;
    virtual bool isPromotion() const;
    virtual bool isCastling() const;
    virtual bool isJump() const;
    virtual T getCapturedPiece() const;
    virtual T getPromotionPiece() const;
    virtual T getRookPiece() const;
    virtual base::Point getEnPassantSquare() const;
    virtual base::Point getRookSrc() const;
    virtual base::Point getRookDst() const;
    virtual std::vector<Prisoner<T>> getPrisoners() const;
    virtual std::vector<base::Point> getTempSquares() const;

    T getPieceId() const { return pieceId_; }

protected:
    SlideMove(const SlideMove&) = default;

    // Text writers shared by the kinds; each appends to text.
    void appendPiece(std::string& text, const base::MoveTextFormat& format, T piece) const;
    void appendPromotionPiece(std::string& text, const base::MoveTextFormat& format, T piece,
                              bool withEquals) const;
    void appendSource(std::string& text, const base::MoveTextFormat& format, bool capture) const;
    void appendCoordinates(std::string& text, const base::MoveTextFormat& format,
                           base::Point square) const;
    std::string getSeparatorText(const base::MoveTextFormat& format) const;
    std::string getCaptureText(const base::MoveTextFormat& format) const;
    static std::string checkSign(const base::MoveTextFormat& format);
    static std::string tab(const base::MoveTextFormat& format);
    // One item of the plug-in move syntax: the piece letter and the whole square.
    void appendPluginItem(std::string& text, T piece, base::Point square) const;
    T emptyPiece() const;
    std::string pieceLetter(T piece) const;
    std::string describe(const std::string& kind) const;
    void logMoveText(const std::string& beginning, const std::string& moveText,
                     const std::string& middle, const std::string& senderName,
                     const base::MoveTextFormat& format) const;

private:
    bool isLessThanSlide(const SlideMove<T>& other) const;
    bool isLessByKindDetails(const SlideMove<T>& other) const;

    T pieceId_;
    base::Point from_;
    base::Point to_;
};

extern template struct Prisoner<unsigned short>;
extern template class SlideMove<unsigned short>;

}  // namespace zanthmerlow::games
