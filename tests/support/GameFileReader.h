#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/PositionValHandle.h"

namespace zanthmerlow::testsupport {

// One game of a PGN or PDN text: its tag pairs and the moves of its movetext.
struct FileGame {
    std::map<std::string, std::string> tags;
    std::vector<std::string> moves;
};

// The games of a PGN or PDN text as the game writer writes them. Comment lines ("%"), brace
// comments, move numbers and the result at the end of the movetext are left out.
std::vector<FileGame> readGameFile(const std::string& text);

// The file's move texts played one after another from `start`: each must name one of the
// position's moves in the game's file format (check marks aside). Returns the moves' texts in
// the game's default move-text format; throws std::invalid_argument at a text that names none.
std::vector<std::string> replayFileMoves(base::PositionValHandle start,
                                         const std::vector<std::string>& fileMoves);

}  // namespace zanthmerlow::testsupport
