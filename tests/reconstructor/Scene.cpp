#include "reconstructor/Scene.h"

#include "base/Debug.h"
#include "base/InitialPositionTypes.h"
#include "base/MoveTextFormat.h"
#include "base/ReconstructorSettings.h"
#include "games/BaseEnglishCheckersCore.h"
#include "games/InternationalChessCore.h"
#include "games/InternationalDraughtsCore.h"

namespace zanthmerlow::reconstructor::test {

using testsupport::ScriptedPlayer;

base::GameCoreRefHandle chessCore() {
    return base::GameCoreRefHandle(new games::InternationalChessCore());
}

base::GameCoreRefHandle draughtsCore() {
    return base::GameCoreRefHandle(new games::InternationalDraughtsCore());
}

base::GameCoreRefHandle englishOn10x10Core() {
    return base::GameCoreRefHandle(new games::EnglishCheckers8x8On10x10Core());
}

Scene::Scene(base::GameCoreRefHandle core, const std::vector<std::string>& prefix, unsigned seed)
    : Scene(core, prefix, core->getLayout().toMxnLayout(), seed) {}

Scene::Scene(base::GameCoreRefHandle core, const std::vector<std::string>& prefix,
             const base::MxnLayout& scanLayout, unsigned seed) {
    ScriptedPlayer opening(core,
                           core.createInitialPosition(base::InitialPositionTypes::INIT_DEFAULT),
                           scanLayout, seed);
    for (const std::string& move : prefix) {
        lastMoves_.push_front(opening.play(move));
    }
    player_ = std::make_unique<ScriptedPlayer>(core, opening.getPosition(), scanLayout, seed);
}

Scene::Scene(base::GameCoreRefHandle core, base::PositionValHandle start, unsigned seed)
    : player_(
          std::make_unique<ScriptedPlayer>(core, start, core->getLayout().toMxnLayout(), seed)) {}

Scene& Scene::play(const std::string& move, const testsupport::NoiseSet& noise) {
    player_->play(move, noise);
    eventsValid_ = false;
    return *this;
}

const base::EventList& Scene::events() {
    if (!eventsValid_) {
        events_ = player_->toEventList();
        eventsValid_ = true;
    }
    return events_;
}

base::PositionValHandle Scene::startGhost() {
    return events().getLastKeyGhost();
}

EventIterator Scene::firstScan() {
    return std::next(events().cbegin());
}

InvestigatorResult Scene::investigate(const Investigator& investigator) {
    const base::EventList& list = events();
    return investigator.investigate(keyPosition(), lastMoves_, list.getLastKeyGhost(),
                                    std::next(list.cbegin()), list.cend());
}

InvestigatorResult Scene::investigate(int mainType, bool ghostEnabled) {
    base::ReconstructorSettings settings;
    settings.setMainType(mainType);
    settings.setGhostEnabled(ghostEnabled);
    return investigate(*Investigator::makeBaseInvestigator(settings));
}

ChessScans::ChessScans() : ChessScans(chessCore().createInitialPosition(0)) {}

ChessScans::ChessScans(base::PositionValHandle key)
    : key_(key),
      keyBoard_(ScriptedPlayer(key.getGameCore(), key, base::MxnLayout(8, 8)).getStartScan()),
      board_(keyBoard_) {
    events_.insertInitKeyEvent(events_.cend(), key_);
}

ChessScans& ChessScans::show(const Changes& changes, bool stable) {
    board_ = keyBoard_;
    return scan(changes, stable);
}

ChessScans& ChessScans::scan(const Changes& changes, bool stable) {
    for (const auto& [square, code] : changes) {
        board_.updateField(('8' - square[1]) * 8 + (square[0] - 'a'), code);
    }
    events_.appendScanEvent(key_.getGameCore().createPositionFromSensorBoard(board_), stable);
    return *this;
}

base::MoveValHandle ChessScans::move(const std::string& text) const {
    return ScriptedPlayer(key_.getGameCore(), key_, base::MxnLayout(8, 8)).findMove(text);
}

std::string textOf(const base::MoveValHandle& move) {
    return move->toMoveText(base::MoveTextFormat());
}

std::string verdictOf(const InvestigatorResult& result) {
    std::string text = std::to_string(result.getAcceptedCount()) + "a" +
                       std::to_string(result.getDubiousCount()) + "d";
    if (!result.getCandidates().empty()) {
        const Candidate& front = *result.getCandidates().front();
        if (front.isAcceptedOrDubious()) {
            text += " " + textOf(front.getMove()) + ":" + front.getClassification().toChar();
        }
    }
    return text;
}

LogLevel::LogLevel(int level) : old_(base::Debug::getLevel()) {
    base::Debug::setLevel(level);
}

LogLevel::~LogLevel() {
    base::Debug::setLevel(old_);
}

}  // namespace zanthmerlow::reconstructor::test
