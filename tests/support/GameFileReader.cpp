/*
 * Splits a game file's text into games of tags and moves, and replays file moves on a position to
 * get their texts in the core's default format. readGameFile starts a game at each run of tag
 * lines and gathers the lines after it as movetext. movesOf turns that movetext into move words
 * when the next game starts or the text ends.
 */
#include "support/GameFileReader.h"

#include <regex>
#include <sstream>
#include <stdexcept>

#include "base/FenUtils.h"
#include "base/GameCore.h"
#include "base/MovePlusTextList.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/MoveTextFormat.h"
#include "base/MoveValHandle.h"

namespace zanthmerlow::testsupport {

namespace {

const std::regex kTagLine(R"re(^\[(\w+) "(.*)"\]$)re");
const std::regex kMoveNumber(R"(^\d+\.+)");

// The movetext's moves: brace comments and move numbers go, and so does the result.
std::vector<std::string> movesOf(const std::string& movetext, const std::string& result) {
    std::string text = movetext;
    // An unclosed brace removes everything to the end.
    for (std::size_t open; (open = text.find('{')) != std::string::npos;) {
        const std::size_t close = text.find('}', open);
        text.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
    }
    std::vector<std::string> moves;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // Strips a leading number with its dots, so "12...e5" gives "e5" and a bare "1." becomes
        // empty and is dropped.
        word = std::regex_replace(word, kMoveNumber, "");
        if (!word.empty()) {
            moves.push_back(word);
        }
    }
    // Only a final token equal to the Result tag or "*" is dropped; e.g. "1. e4 {best} e5 1-0"
    // with Result 1-0 gives e4 and e5.
    if (!moves.empty() && (moves.back() == result || moves.back() == "*")) {
        moves.pop_back();
    }
    return moves;
}

// The position's moves at its lowest tolerance with unique texts in the format.
base::MovePlusTextListValHandle movesIn(const base::PositionValHandle& position,
                                        const base::MoveTextFormat& format) {
    base::MovePlusTextListValHandle list = position.generateMovePlusTextList(
        position.getLowestSupportedGenerateMovesTolerance(), false, base::MoveValHandle());
    list->setDefaultMoveTextFormat(
        base::ValHandle<base::MoveTextFormat>(new base::MoveTextFormat(format)));
    list->generateMoveText(false);
    return list;
}

}  // namespace

std::vector<FileGame> readGameFile(const std::string& text) {
    std::vector<FileGame> games;
    std::string movetext;
    bool inTags = false;
    // Movetext before the first tag line has no game and is discarded.
    const auto endMovetext = [&] {
        if (!games.empty()) {
            games.back().moves = movesOf(movetext, games.back().tags["Result"]);
        }
        movetext.clear();
    };
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch tag;
        // Empty lines do not end a tag run, so tags split by blank lines still belong to one game.
        if (line.empty() || line[0] == '%') {
            continue;
        }
        if (std::regex_match(line, tag, kTagLine)) {
            if (!inTags) {
                endMovetext();
                games.emplace_back();
                inTags = true;
            }
            games.back().tags[tag[1]] = tag[2];
        } else {
            inTags = false;
            movetext += line + " ";
        }
    }
    endMovetext();
    return games;
}

std::vector<std::string> replayFileMoves(base::PositionValHandle start,
                                         const std::vector<std::string>& fileMoves) {
    const base::GameCoreRefHandle core = start.getGameCore();
    std::vector<std::string> texts;
    base::PositionValHandle position = start;
    for (const std::string& fileMove : fileMoves) {
        // The file move is matched, with check symbols removed, in the game file format. Its text
        // is then looked up again by move in the default format. A move not found throws
        // std::invalid_argument.
        const auto entry = movesIn(position, core->getGameFileMoveTextFormat())
                               ->findMovePlusText(base::removeCheckSymbols(fileMove));
        if (entry.isNull()) {
            throw std::invalid_argument("replayFileMoves: no move " + fileMove + " in " +
                                        position.toString());
        }
        const base::MoveValHandle move = entry->getMove();
        texts.push_back(movesIn(position, core->getDefaultMoveTextFormat())
                            ->findMovePlusTextByMove(move)
                            ->getMoveTextWithoutCheck());
        position = position.copyAndPerformMove(move);
    }
    return texts;
}

}  // namespace zanthmerlow::testsupport
