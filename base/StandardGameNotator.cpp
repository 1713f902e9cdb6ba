/*
 * Turns one game into notation text. Its own notes and the fragmenter's notes become comment
 * lines, and an optional event list follows. Then each fragment the fragmenter cut from the game
 * is written as a game of its own. write stores the game in game_ first, because writeFragments
 * and writeTags read it, so writeFragments relies on an earlier write call for the same game.
 */
#include "base/StandardGameNotator.h"

#include <sstream>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/GameCore.h"
#include "base/GameData.h"

namespace zanthmerlow::base {

namespace {

// Codes 1000-1999, 2000-2999 and 3000-3999 each follow their own option; any other code, 0 or 4500
// for instance, is written.
bool isNoteWritten(int code, const NotatorOptions& options) {
    if (code >= 1000 && code <= 1999) {
        return options.writeNotes1000_;
    }
    if (code >= 2000 && code <= 2999) {
        return options.writeNotes2000_;
    }
    if (code >= 3000 && code <= 3999) {
        return options.writeNotes3000_;
    }
    return true;
}

bool hasValidCode(int code) {
    return code >= 1000 && code <= 3999;
}

// Today's local date as the Date tag writes it, for example 2014.07.08.
std::string todayTagText() {
    const boost::gregorian::date today = boost::posix_time::second_clock::local_time().date();
    return (boost::format("%04d.%02d.%02d") % static_cast<int>(today.year()) %
            static_cast<int>(today.month().as_number()) % static_cast<int>(today.day()))
        .str();
}

std::string tagLine(const std::string& name, const std::string& value) {
    return GameTag(name, value).toString() + "\n";
}

}  // namespace

std::string notesToCommentText(const std::vector<Note>& notes, const NotatorOptions& options) {
    std::string text;
    // Each note is a copy, so the warning added below never changes the caller's notes.
    for (Note note : notes) {
        if (!isNoteWritten(note.code, options)) {
            continue;
        }
        if (!hasValidCode(note.code)) {
            note.prependText("[Warning: invalid note code]");
        }
        text += "% - " + note.toString() + "\n";
    }
    return text;
}

StandardGameNotator::StandardGameNotator(NotatorOptions options) : options_(options) {}

std::string StandardGameNotator::write(GameDataValHandle game, int gameNumber) {
    game_ = std::move(game);
    const GameFragmentList fragmentList = fragmenter_.fragmentate(game_, options_);
    const std::string gameNotes = notesToCommentText(game_->getNotes(), options_);
    const std::string fragmenterNotes = notesToCommentText(fragmentList.notes_, options_);

    std::ostringstream text;
    // The blank line after the notes appears only when at least one note was written.
    if (!gameNotes.empty() || !fragmenterNotes.empty()) {
        text << gameNotes << fragmenterNotes << "\n";
    }
    if (options_.writeEventList_) {
        text << game_->getEventList().toCommentedString() << "\n";
    }
    text << writeFragments(fragmentList, gameNumber);
    return text.str();
}

std::string StandardGameNotator::writeFragments(const GameFragmentList& fragmentList,
                                                int gameNumber) const {
    const std::vector<GameFragment>& fragments = fragmentList.fragments_;
    if (fragments.empty()) {
        return "% This game contains no moves (possibly because too few moves were played).\n";
    }
    // -1 asks for the game's own id as the number in the White tag.
    if (gameNumber == -1) {
        gameNumber = game_->getGameId();
    }
    std::ostringstream text;
    for (std::size_t i = 0; i < fragments.size(); ++i) {
        const GameFragment& fragment = fragments[i];
        if (i > 0) {
            text << "\n";
        }
        // With a single fragment no fragment header is written.
        if (fragments.size() > 1) {
            text << "% Fragment " << i + 1 << " of " << fragments.size() << "\n";
        }
        if (!fragment.transitionChanges_.empty()) {
            text << "% Transition changes: " << fragment.transitionChanges_ << "\n";
        }
        if (options_.writeTags_) {
            text << writeTags(fragmentList, i, gameNumber);
        }
        // Only the first fragment may lack a setup position; it then gets no SetUp and FEN tags,
        // and any later fragment without one throws.
        if (fragment.setupFen_.empty()) {
            if (i > 0) {
                throw ApplicationException(
                    "StandardGameNotator::writeFragments : a fragment (after first one) has no "
                    "setupFen_!");
            }
        } else if (options_.writeTags_) {
            text << tagLine("SetUp", "1") << tagLine("FEN", fragment.setupFen_);
        }
        text << fragment.movetext_ << "\n";
        if (fragment.hasTakebacks_ && options_.writeMovesWithTakebacks_) {
            text << "\n% Moves with takebacks:\n% " << fragment.movesWithTakebacks_ << "\n";
        }
        text << "\n";
    }
    return text.str();
}

// The seven standard tags and the core's extra tags of fragment `index`; only the last
// fragment carries the game's result.
std::string StandardGameNotator::writeTags(const GameFragmentList& fragmentList, std::size_t index,
                                           int gameNumber) const {
    const GameCoreRefHandle core = game_->getGameCore();
    const std::size_t count = fragmentList.fragments_.size();
    // With three fragments, indexes 0 and 1 get Unfinished and index 2 gets the game's result.
    const GameResult result = index + 1 == count ? fragmentList.result_ : GameResult::Unfinished;

    // A single fragment keeps Black as "?"; with several, index 1 is named "Fragment_2".
    std::string tags = tagLine("Event", "?") + tagLine("Site", "?") +
                       tagLine("Date", todayTagText()) + tagLine("Round", "?") +
                       tagLine("White", "Game_" + std::to_string(gameNumber)) +
                       tagLine("Black", count < 2 ? "?" : "Fragment_" + std::to_string(index + 1)) +
                       tagLine("Result", result.toString(core));
    // The core's extra tags follow the standard seven, in the core's order.
    for (const GameTag& tag : core->getExtraGameTags()) {
        tags += tag.toString() + "\n";
    }
    return tags;
}

}  // namespace zanthmerlow::base
