/*
 * Keeps the recorded games in a map ordered by id and turns them into the autosave text. toText
 * stores the options, then joins the comment header from headerText with the games from gamesText,
 * which writes each long-enough game through gameText on a private copy. Unless the first game
 * uses the new grammar, the result is wrapped line by line through wrapGameListText,
 * appendWrappedLine, wrapWords and splitTokens. options_ and lastBoardGame_ are working state that
 * toText sets, so gameText relies on being called from inside toText.
 */
#include "base/GameDataList.h"

#include <algorithm>
#include <sstream>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/ApplicationException.h"
#include "base/GameCore.h"
#include "base/GameData.h"

namespace zanthmerlow::base {

namespace {

// Compared with the length a line would reach; the blanks after each word count toward it.
constexpr std::size_t WRAP_WIDTH = 75;

// A section of the header: its title line, its text and an empty line.
std::string sectionText(const std::string& title, const std::string& text) {
    // Example: title "% X:" with text "abc" gives "% X:\nabc\n\n", and text "abc\n" gives the
    // same, so the text's own final line break is not doubled.
    const bool endsWithLine = !text.empty() && text.back() == '\n';
    return title + "\n" + text + (endsWithLine ? "" : "\n") + "\n";
}

// Pieces of a line that starts with a comment mark: the mark alone before the first piece,
// the mark and two blanks before every further one.
void appendMarkedPieces(char mark, const std::string& rest, std::string& out) {
    // Example with mark '%' and rest " Hello …": the first piece becomes "% Hello …" and a
    // continuation "%  more …"; the width applies to the text after the mark.
    const std::vector<std::string> pieces = wrapWords(rest);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        out += mark;
        out += (i == 0 ? "" : "  ") + pieces[i] + "\n";
    }
}

void appendWrappedLine(const std::string& line, std::string& out) {
    // Tested first so line[0] is never read from an empty line, and because wrapWords gives no
    // pieces for one, which would drop the line.
    if (line.empty()) {
        out += "\n";
    } else if (line[0] == '[') {
        out += line + "\n";
    } else if (line[0] == '%' || line[0] == ';') {
        appendMarkedPieces(line[0], line.substr(1), out);
    } else {
        for (const std::string& piece : wrapWords(line)) {
            out += piece + "\n";
        }
    }
}

// Words, each with the blanks after it; blanks at the very start form a token of their own.
std::vector<std::string> splitTokens(const std::string& text) {
    std::vector<std::string> tokens;
    // start is the first non-blank, or the size for an all-blank text. Example "  ab cd  e" gives
    // "  ", "ab ", "cd  ", "e"; an empty text gives no tokens.
    std::size_t start = std::min(text.find_first_not_of(' '), text.size());
    if (start > 0) {
        tokens.push_back(text.substr(0, start));
    }
    while (start < text.size()) {
        // min turns npos into the size, so the last word runs to the end of the text and the loop
        // ends.
        const std::size_t wordEnd = std::min(text.find(' ', start), text.size());
        const std::size_t end = std::min(text.find_first_not_of(' ', wordEnd), text.size());
        tokens.push_back(text.substr(start, end - start));
        start = end;
    }
    return tokens;
}

}  // namespace

void GameDataList::setGameData(int id, GameDataValHandle gameData) {
    // Rejecting null keeps every stored game dereferenceable by the other methods.
    if (gameData.isNull()) {
        throw ArgumentException("GameDataList::setGameData: gameData is null!");
    }
    games_.insert_or_assign(id, std::move(gameData));
}

void GameDataList::removeGamesWithoutMoves(bool keepLast) {
    // The highest id counts as the newest game because the map is ordered by id; for an empty map
    // the loop never runs, so the 0 is never compared.
    const int lastId = games_.empty() ? 0 : games_.rbegin()->first;
    for (auto it = games_.begin(); it != games_.end();) {
        const bool kept = keepLast && it->first == lastId;
        if (!kept && it->second->countDefinitiveMoves() == 0) {
            it = games_.erase(it);
        } else {
            ++it;
        }
    }
}

std::string GameDataList::toText(const NotatorOptions& options, const std::string& rawEepromBytes,
                                 const std::string& preprocessedEepromData,
                                 const std::string& scanListText) {
    options_ = options;
    // Cleared so the first written game of every call gets its board-game line, even when the
    // previous call ended on the same core.
    lastBoardGame_.clear();
    const std::string text =
        headerText(rawEepromBytes, preprocessedEepromData, scanListText) + gamesText();
    // Only old-grammar text is wrapped; new-grammar text keeps its lines as written.
    return usesNewGrammar() ? text : wrapGameListText(text);
}

std::string GameDataList::headerText(const std::string& rawEepromBytes,
                                     const std::string& preprocessedEepromData,
                                     const std::string& scanListText) const {
    std::ostringstream text;
    text << "% Game list created by Zanth Merlow\n"
         << "% Constructed at  "
         << boost::posix_time::to_simple_string(boost::posix_time::second_clock::local_time())
         << "\n";
    for (const Note& note : notes_) {
        text << "% " << note.toString() << "\n";
    }
    text << "\n";
    // Each section needs both a non-empty text and its option; the raw bytes get "% " in front
    // before sectionText adds the title and the closing empty line.
    if (!rawEepromBytes.empty() && options_.writeEepromData_) {
        text << sectionText("% Raw eeprom bytes:", "% " + rawEepromBytes);
    }
    if (!preprocessedEepromData.empty() && options_.writePreprocessedEepromData_) {
        text << sectionText("% Preprocessed eeprom data:", preprocessedEepromData);
    }
    if (!scanListText.empty() && options_.writeOriginalScanList_) {
        text << sectionText("% Original scan list:", scanListText);
    }
    return text.str();
}

std::string GameDataList::gamesText() {
    std::string text;
    int number = 1;
    // number grows only for written games, so skipped short games leave no gaps; example: ids 3, 5
    // and 8 with 5 too short give Game #1 and Game #2.
    const auto writeIfLongEnough = [&](const GameDataValHandle& game) {
        if (game->isLongEnough()) {
            text += gameText(game, number);
            ++number;
        }
    };
    if (options_.newestGameFirst_) {
        for (auto it = games_.rbegin(); it != games_.rend(); ++it) {
            writeIfLongEnough(it->second);
        }
    } else {
        for (const auto& [id, game] : games_) {
            writeIfLongEnough(game);
        }
    }
    return text;
}

std::string GameDataList::gameText(const GameDataValHandle& game, int number) {
    // A private copy: the list's own game keeps its ambiguities.
    GameDataValHandle copy = game;
    copy->eliminateAmbiguities();

    std::string text;
    const std::string boardGame = copy->getGameCore()->getName();
    // A board-game line is written only where the core's name changes between consecutively
    // written games.
    if (boardGame != lastBoardGame_) {
        text += "% Board game: " + boardGame + "\n\n";
        lastBoardGame_ = boardGame;
    }
    const bool consecutive = options_.numberGamesConsecutively_;
    text += consecutive ? "% -- Game #" + std::to_string(number) + " --\n"
                        : "% -- Game id #" + std::to_string(copy->getGameId()) + " --\n";
    return text + copy.writeGame(options_, consecutive ? number : -1);
}

// The grammar of the first game decides for the whole list.
bool GameDataList::usesNewGrammar() const {
    if (games_.empty()) {
        return options_.newGrammarDraughts_;
    }
    return games_.begin()->second->getGameCore()->isDraughtsGame() ? options_.newGrammarDraughts_
                                                                   : options_.newGrammarOther_;
}

std::string wrapGameListText(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        appendWrappedLine(text.substr(start, end - start), out);
        // Steps over the line break; a text ending in '\n' stops here with no extra empty line,
        // while a last line without one still gets '\n' appended.
        start = end + 1;
    }
    return out;
}

std::vector<std::string> wrapWords(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (const std::string& token : splitTokens(text)) {
        // A token starts a new line when adding it would pass WRAP_WIDTH: 70 characters plus "word
        // " makes 75 and stays, a 6-character token breaks. A broken line keeps its trailing
        // blanks, and an empty line takes any token, however long.
        if (!current.empty() && current.size() + token.size() > WRAP_WIDTH) {
            lines.push_back(current);
            current = token;
        } else {
            current += token;
        }
    }
    if (!current.empty()) {
        lines.push_back(current);
    }
    return lines;
}

}  // namespace zanthmerlow::base
