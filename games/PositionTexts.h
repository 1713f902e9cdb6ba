#pragma once

#include <string>

#include "base/MoveTextFormat.h"
#include "games/MxnBoardData.h"

namespace zanthmerlow::games {

// The kinds of position text a board can be read from.
namespace FenType {
constexpr int NORMAL_FEN = 0;
constexpr int PLUGIN_FEN = 1;
constexpr int DRAUGHTS_FEN = 2;
}  // namespace FenType

// Readers and writers of the position texts of board data: the FEN placement field, the piece
// lists of a draughts FEN and the plug-in's own position text. Texts run from the top row of the
// board down; the readers use only physical pieces (those with a sensor code).
namespace PositionTexts {

// Reads the text by its fenType; another type is refused with "<className> constructor :
// unknown fenType!".
template <typename T>
void readPositionText(MxnBoardData<T>& board, const std::string& text, int fenType,
                      const std::string& className);

template <typename T>
void readNormalFenString(MxnBoardData<T>& board, std::string text);
// The two piece lists of a draughts FEN "side:list:list"; the side is left to the position.
template <typename T>
void readDraughtsFenString(MxnBoardData<T>& board, std::string text);
template <typename T>
void readPiecesOfColor(MxnBoardData<T>& board, std::string list, int color);
// Never refuses a text of the wrong length: it logs a warning and empties what it did not reach.
template <typename T>
void readPluginFenString(MxnBoardData<T>& board, std::string text);

template <typename T>
std::string toPluginFenString(const MxnBoardData<T>& board);
template <typename T>
std::string toDraughtsPiecesString(const MxnBoardData<T>& board,
                                   const base::MoveTextFormat& format);

}  // namespace PositionTexts
}  // namespace zanthmerlow::games
