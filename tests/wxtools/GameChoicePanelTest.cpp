/*
 * Checks GameChoicePanel_Plugin, a page with a choice of ten games and a description label.
 * Loading settings or a user's pick raises a GAME_CORE_EVENT to the parent that asks for a game,
 * but the page's current game changes only when setGameCore answers. setGameCore also selects an
 * offered game in the choice without raising an event. Saving writes the current game's name under
 * CONFIG_KEY, and writes an empty name while none is current.
 */
#include "wxtools/GameChoicePanel_Plugin.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/memconf.h>

#include "games/GameCoreMaker.h"
#include "support/PageTest.h"
#include "wxtools/GameCoreEvent.h"

namespace zanthmerlow::wxtools {
namespace {

using games::GameCoreMaker;

constexpr const char* CHESS = "International Chess";
constexpr const char* DRAUGHTS = "International Draughts 10x10";

class GameChoicePanelTest : public testsupport::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        page_ = new GameChoicePanel_Plugin(frame_, 10007);
        // The events are recorded on the frame, so only events that reach the parent are seen,
        // together with their sender id.
        frame_->Bind(GAME_CORE_EVENT, [this](GameCoreEvent& event) {
            raised_.push_back(event.getGameCore()->getName());
            ids_.push_back(event.GetId());
        });
    }

    std::vector<std::string> raisedNow() {
        // Pending events are dispatched first, so that a posted event is counted before raised_ is
        // read.
        dispatchPending();
        return raised_;
    }

    std::string selection() const {
        return std::string(page_->getChoice()->GetStringSelection().utf8_str());
    }

    std::string description() const {
        return std::string(page_->getDescription()->GetLabel().utf8_str());
    }

    // The description shows the game's text, wrapped to the page.
    bool describes(const std::string& game) const {
        const std::string text = GameCoreMaker::makeGameCoreByName(game)->getDescription();
        // Only the first 12 characters are compared, because the label wraps the text to the page
        // width and may differ after that.
        return description().substr(0, 12) == text.substr(0, 12);
    }

    void pick(const std::string& name) {
        page_->getChoice()->SetStringSelection(wxString::FromUTF8(name));
        // The choice event is sent by hand, because SetStringSelection raises no event by itself.
        wxCommandEvent event(wxEVT_CHOICE, GameChoicePanel_Plugin::ID_GAME_CHOICE);
        event.SetEventObject(page_->getChoice());
        page_->getChoice()->GetEventHandler()->ProcessEvent(event);
    }

    wxMemoryConfig config_;
    GameChoicePanel_Plugin* page_ = nullptr;
    std::vector<std::string> raised_;
    std::vector<int> ids_;
};

TEST_F(GameChoicePanelTest, OffersTheTenGamesWithoutSelectingOne) {
    const std::vector<std::string> expected = {
        CHESS, "Chess960", DRAUGHTS, "Brazilian Draughts 8x8",
        "Brazilian Draughts 8x8 (played on 10x10 EBoard)", "English Checkers 8x8",
        "English Checkers 8x8 (played on 10x10 EBoard)", "Russian Draughts 8x8",
        "Russian Draughts 8x8 (played on 10x10 EBoard)", "Turkish Draughts 8x8"};
    std::vector<std::string> offered;
    for (const wxString& entry : page_->getChoice()->GetStrings()) {
        offered.push_back(std::string(entry.utf8_str()));
    }
    EXPECT_EQ(offered, expected);
    // Nothing is selected until settings are loaded or a game is set.
    EXPECT_EQ(page_->getChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(description(), "No game core selected; using Chess.");
    EXPECT_TRUE(page_->getGameCore().isNull());
}

TEST_F(GameChoicePanelTest, AFreshStoreSelectsChessAndRaisesOneEvent) {
    page_->loadSettings(config_);
    EXPECT_EQ(selection(), CHESS);
    EXPECT_TRUE(describes(CHESS));
    EXPECT_EQ(raisedNow(), std::vector<std::string>{CHESS});
    // The event carries the id 10007 that the page was given at construction.
    EXPECT_EQ(ids_, std::vector<int>{10007});
    // Nothing is current until the hub answers.
    EXPECT_TRUE(page_->getGameCore().isNull());
}

TEST_F(GameChoicePanelTest, AStoredNameOutsideTheListSendsChessAndTheAnswerSelectsIt) {
    // The cases are an empty name, an unknown game and a name that differs only in case; each
    // leaves the choice empty and asks for Chess.
    for (const char* stored : {"", "Reversi 8x8", "international chess"}) {
        page_->getChoice()->SetSelection(wxNOT_FOUND);
        raised_.clear();
        config_.Write(GameChoicePanel_Plugin::CONFIG_KEY, stored);
        page_->loadSettings(config_);
        EXPECT_EQ(page_->getChoice()->GetSelection(), wxNOT_FOUND) << stored;
        EXPECT_EQ(description(), "No game core selected; using Chess.");
        EXPECT_EQ(raisedNow(), std::vector<std::string>{CHESS});
    }
    wxMemoryConfig saved;
    page_->saveSettings(saved);
    // Reading with the default "x" tells an empty value apart from a missing key, so this shows
    // that an empty name was saved while no game was current.
    EXPECT_EQ(saved.Read(GameChoicePanel_Plugin::CONFIG_KEY, "x"), "");

    page_->setGameCore(GameCoreMaker::makeGameCoreByName(CHESS));
    EXPECT_EQ(selection(), CHESS);
    page_->saveSettings(saved);
    EXPECT_EQ(saved.Read(GameChoicePanel_Plugin::CONFIG_KEY, "x"), CHESS);
}

TEST_F(GameChoicePanelTest, APickIsSentOnlyWhenItDiffersFromTheCurrentGame) {
    page_->setGameCore(GameCoreMaker::makeGameCoreByName(CHESS));
    pick(CHESS);
    EXPECT_TRUE(raisedNow().empty());

    pick(DRAUGHTS);
    EXPECT_EQ(raisedNow(), std::vector<std::string>{DRAUGHTS});
    // The pick becomes current only through the hub's answer.
    EXPECT_EQ(page_->getGameCore()->getName(), CHESS);
    // setGameCore is the answer that makes the pick current and refreshes the description.
    page_->setGameCore(GameCoreMaker::makeGameCoreByName(DRAUGHTS));
    EXPECT_EQ(page_->getGameCore()->getName(), DRAUGHTS);
    EXPECT_TRUE(describes(DRAUGHTS));
}

TEST_F(GameChoicePanelTest, AGameChangeFromElsewhereIsShownWithoutAnEvent) {
    page_->setGameCore(GameCoreMaker::makeGameCoreByGameType(25));
    EXPECT_EQ(selection(), "Russian Draughts 8x8");
    EXPECT_TRUE(raisedNow().empty());

    // A game the choice does not offer becomes current but leaves the choice as it was.
    const auto reversi = GameCoreMaker::makeGameCores(true).at(10);
    page_->setGameCore(reversi);
    EXPECT_EQ(page_->getGameCore()->getName(), reversi->getName());
    EXPECT_EQ(selection(), "Russian Draughts 8x8");
    EXPECT_TRUE(raisedNow().empty());
}

TEST_F(GameChoicePanelTest, TheSelectedGameFallsBackToChess) {
    // Without a selection getSelectedGameCore answers Chess, which matches the "using Chess"
    // description.
    EXPECT_EQ(page_->getSelectedGameCore()->getName(), CHESS);
    pick("Chess960");
    EXPECT_EQ(page_->getSelectedGameCore()->getName(), "Chess960");
}

}  // namespace
}  // namespace zanthmerlow::wxtools
