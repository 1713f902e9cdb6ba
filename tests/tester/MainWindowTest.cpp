#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <wx/dynlib.h>

#include "BuildDate.h"
#include "TesterSupport.h"
#include "support/DiagramWindows.h"
#include "support/GuiSession.h"
#include "support/PgnReader.h"
#include "support/TempDirectory.h"
#include "tester/AboutDialog.h"
#include "tester/MainWindow.h"

namespace {

using zanthmerlow::testsupport::dispatchUntil;
using zanthmerlow::testsupport::GuiTest;
using zanthmerlow::testsupport::mainWindowGone;
using zanthmerlow::testsupport::MessageBoxRecorder;
using zanthmerlow::testsupport::openMainWindow;
using zanthmerlow::testsupport::TempDirectory;

const std::string ALL_REGISTRATIONS =
    "Status;Scan;WhiteMove;BlackMove;WhiteTakeback;BlackTakeback;NewGame;GameType;";
const std::string START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// The seven PGN tag pairs the window writes with empty values, then the blank line before the
// moves.
const std::string ROSTER =
    "[Event \"\"]\n[Site \"\"]\n[Date \"\"]\n[Round \"\"]\n[White \"\"]\n[Black \"\"]\n"
    "[Result \"\"]\n\n";

// The tester's window on a stand-in plug-in, whose record of calls the test reads.
class MainWindowTest : public GuiTest {
protected:
    // Loading quietly leaves only the window's own message box for a missing library; resetting
    // before the window binds makes calls() hold just the window's start-up calls.
    void open(const std::string& pluginPath) {
        // A handle of the test's own keeps the stand-in's record alive after the window goes.
        standIn_.Load(pluginPath, wxDL_NOW | wxDL_VERBATIM | wxDL_QUIET);
        if (standIn_.IsLoaded()) {
            call<void>("standin_reset");
        }
        window_ = openMainWindow(pluginPath);
    }

    // Harmless to run twice, since a window already gone is skipped; BindsTheExportsTheLibraryHas
    // calls it itself before gtest does.
    void TearDown() override {
        if (window_ != nullptr && !mainWindowGone()) {
            window_->Destroy();
            dispatchUntil(mainWindowGone);
        }
    }

    // Looks the export up on every call and passes exactly the argument types given, e.g.
    // call<void*>("standin_callback", name) passes a const char*.
    template <class Result, class... Args>
    Result call(const char* name, Args... args) {
        return reinterpret_cast<Result (*)(Args...)>(standIn_.GetSymbol(name))(args...);
    }

    // Each call appears as its name and arguments ended by ';', as in "DisplayClockMessage 12:00
    // 0;".
    std::string calls() { return call<const char*>("standin_calls"); }

    // Plays the plug-in's side: calls the callback the tester registered under the name.
    template <class... Args>
    void callBack(const char* name, Args... args) {
        // Null means the window registered nothing under this name; the ASSERT then ends only
        // callBack, not the test.
        auto* callback = call<void*>("standin_callback", name);
        ASSERT_NE(callback, nullptr) << name;
        reinterpret_cast<int (*)(Args...)>(callback)(args...);
    }

    // Lets the window handle what the callbacks queued.
    void handleQueued() {
        bool done = false;
        // The marker is posted behind whatever the callbacks queued, so once it has run, the
        // earlier queued work has been handled too.
        window_->CallAfter([&done] { done = true; });
        EXPECT_TRUE(dispatchUntil([&done] { return done; }));
    }

    std::string shownMoves() const {
        wxString label = window_->getMovesStaticText()->GetLabel();
        // A label the window wrapped onto several lines compares as one line.
        label.Replace("\n", " ");
        return std::string(label.utf8_str());
    }

    MessageBoxRecorder boxes_;
    wxDynamicLibrary standIn_;
    MainWindow* window_ = nullptr;
};

struct BindingCase {
    const char* library;
    std::string calls;
    std::string error;
};

TEST_F(MainWindowTest, BindsTheExportsTheLibraryHas) {
    const std::string wrongVersion =
        "Wrong MerlowPlugin version: 20011; please install MerlowPlugin 2.0.12 or later!";
    // NOWHITE lacks only the WhiteMove registration; with V20011 nothing follows GetVersion.
    const BindingCase cases[] = {
        {ZM_STANDIN_V0, "GetVersion;Init;UseFEN 1;UseSAN 1;" + ALL_REGISTRATIONS, ""},
        {ZM_STANDIN_V20012, "GetVersion;Init;UseFEN 1;UseSAN 1;" + ALL_REGISTRATIONS, ""},
        {ZM_STANDIN_NOWHITE,
         "GetVersion;Init;UseFEN 1;UseSAN 1;Status;Scan;BlackMove;WhiteTakeback;BlackTakeback;"
         "NewGame;GameType;",
         ""},
        {ZM_STANDIN_V20011, "GetVersion;", wrongVersion},
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.library);
        open(c.library);
        // The library counts as loaded even when its version is refused.
        EXPECT_TRUE(window_->isPluginLoaded());
        EXPECT_EQ(calls(), c.calls);
        if (c.error.empty()) {
            EXPECT_TRUE(boxes_.messages().empty());
        } else {
            ASSERT_EQ(boxes_.messages().size(), 1u);
            EXPECT_EQ(boxes_.messages()[0], c.error);
            EXPECT_EQ(window_->getStatusText(), c.error);
        }
        TearDown();
        standIn_.Unload();
    }
}

TEST_F(MainWindowTest, AMissingLibraryIsReportedByItsName) {
    TempDirectory folder;
    // The fresh folder holds no such file, and the message names the file alone.
    open((folder.path() / "zanthebdll64.so").string());
    EXPECT_FALSE(window_->isPluginLoaded());
    // The window finishes its start-up without a plug-in.
    EXPECT_TRUE(window_->isInitialized());
    ASSERT_EQ(boxes_.messages().size(), 1u);
    EXPECT_EQ(boxes_.messages()[0], "Could not load zanthebdll64.so !");
    // Nothing to unbind: closing says nothing.
    window_->Close();
    EXPECT_TRUE(dispatchUntil(mainWindowGone));
    EXPECT_EQ(boxes_.messages().size(), 1u);
}

TEST_F(MainWindowTest, MovesTextNumbersWhiteMovesAndFollowsTakebacks) {
    open(ZM_STANDIN_V20012);
    EXPECT_EQ(shownMoves(), "-");

    // Ply rises with each move and falls with each takeback: e4 1, e5 2, Nf3 3, takeback 2, Nc3 3;
    // white's move after the takeback repeats the number 2.
    callBack("NewGame", "");
    callBack("WhiteMove", "e4");
    callBack("BlackMove", "e5");
    callBack("WhiteMove", "Nf3");
    callBack("WhiteTakeback");
    callBack("WhiteMove", "Nc3");
    handleQueued();
    EXPECT_EQ(window_->getMovesText(), "1. e4 e5 2. Nf3 Takeback 2. Nc3 ");
    EXPECT_EQ(window_->getPly(), 3);
    EXPECT_EQ(shownMoves(), "1. e4 e5 2. Nf3 Takeback 2. Nc3 ");

    // A takeback right after a new game counts below zero; white's next move is still 1.
    callBack("NewGame", "");
    callBack("BlackTakeback");
    handleQueued();
    EXPECT_EQ(window_->getPly(), -1);
    callBack("WhiteMove", "d4");
    handleQueued();
    EXPECT_EQ(window_->getMovesText(), "Takeback 1. d4 ");
}

TEST_F(MainWindowTest, TheBoardTakesTheSpaceOfTheWindowAndGrowsWithIt) {
    open(ZM_STANDIN_V20012);
    callBack("GameType", 0);
    callBack("Scan", START_FEN.c_str());
    handleQueued();
    auto* diagram = window_->getFontDiagram();
    zanthmerlow::testsupport::showAtBottomRight(window_);
    int previous = 0;
    // The window's current size comes first, then two larger ones, so the board must get taller at
    // each step; previous starts at 0.
    for (const wxSize size : {window_->GetSize(), wxSize(640, 480), wxSize(900, 700)}) {
        window_->SetSize(size);
        window_->Layout();
        const wxSize client = diagram->GetClientSize();
        wxSize board;
        // The tighter side is filled up to a step of the font sizes.
        EXPECT_TRUE(dispatchUntil([&] {
            board = zanthmerlow::testsupport::linesExtent(*diagram);
            // The larger of the two fill percentages must reach 90: a 450 x 450 board in a 600 x
            // 480 client gives 75 and 93, which passes.
            return std::max(board.x * 100 / client.x, board.y * 100 / client.y) >= 90;
        })) << board.x << "x" << board.y << " in " << client.x << "x" << client.y;
        EXPECT_GT(board.y, previous);
        previous = board.y;
    }
}

TEST_F(MainWindowTest, ScansShowInTheGameOfTheLastGameType) {
    open(ZM_STANDIN_V20012);
    // Before any game type a scan has no game to show in: no diagram lines and no file wildcard.
    callBack("Scan", START_FEN.c_str());
    handleQueued();
    EXPECT_TRUE(window_->getFontDiagram()->getLineTexts().empty());
    EXPECT_EQ(window_->getFileTypeWildcard(), "");

    // GameType 0 sets up a game core with the PGN wildcard, and the next scan draws the board.
    callBack("GameType", 0);
    callBack("Scan", START_FEN.c_str());
    handleQueued();
    ASSERT_FALSE(window_->getGameCore().isNull());
    EXPECT_EQ(window_->getFileTypeWildcard(), "pgn files (*.pgn)|*.pgn|All files (*.*)|*.*");
    EXPECT_FALSE(window_->getFontDiagram()->getLineTexts().empty());
    EXPECT_TRUE(boxes_.messages().empty());

    // A position the game cannot read gives one box with the handler's prefix and empties the
    // diagram.
    callBack("Scan", "not a position");
    handleQueued();
    ASSERT_EQ(boxes_.messages().size(), 1u);
    EXPECT_EQ(boxes_.messages()[0].rfind("Error in MainWindow::OnScanUpdated : ", 0), 0u);
    EXPECT_TRUE(window_->getFontDiagram()->getLineTexts().empty());

    // An unknown game type drops the game core and adds a further box.
    callBack("GameType", 4711);
    handleQueued();
    EXPECT_TRUE(window_->getGameCore().isNull());
    EXPECT_EQ(boxes_.messages().back(), "Unknown board game!");
}

TEST_F(MainWindowTest, ClockBoxSendsItsTextAndEndsTheDisplayWhenEmpty) {
    open(ZM_STANDIN_V20012);
    // Reset after opening so the record holds only what the clock box sends.
    call<void>("standin_reset");
    // Setting the value alone sends it, with 0 as the last argument.
    window_->getClockMessageTextCtrl()->SetValue("12:00");
    EXPECT_EQ(calls(), "DisplayClockMessage 12:00 0;");

    call<void>("standin_reset");
    // The clear button is driven through its command event rather than a click.
    wxCommandEvent clear(wxEVT_BUTTON, MainWindow::ID_CLEAR_CLOCK_MESSAGE);
    window_->GetEventHandler()->ProcessEvent(clear);
    EXPECT_EQ(calls(), "EndDisplay;");
}

TEST_F(MainWindowTest, ClosingExitsThePlugin) {
    open(ZM_STANDIN_V20012);
    call<void>("standin_reset");
    window_->Close();
    EXPECT_TRUE(dispatchUntil(mainWindowGone));
    // After closing, the record holds exactly one call.
    EXPECT_EQ(calls(), "Exit;");
}

std::string readFile(const std::filesystem::path& path) {
    // Binary, so the comparison sees the file's exact bytes and line ends.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(MainWindowTest, SavePgnWritesTheRosterAndTheMoves) {
    open(ZM_STANDIN_V20012);
    TempDirectory folder;
    const auto path = folder.path() / "game.pgn";
    ASSERT_TRUE(window_->savePgn(path.string()));
    // With no moves, only the roster and the open result "*".
    EXPECT_EQ(readFile(path), ROSTER + "*\n");

    callBack("WhiteMove", "e4");
    callBack("BlackMove", "e5");
    handleQueued();
    ASSERT_TRUE(window_->savePgn(path.string()));
    EXPECT_EQ(readFile(path), ROSTER + "1. e4 e5 *\n");

    // A missing folder is not created; the save reports failure instead.
    EXPECT_FALSE(window_->savePgn((folder.path() / "missing" / "game.pgn").string()));
}

TEST_F(MainWindowTest, TheAboutDialogGivesTheDateTheProgramWasBuilt) {
    open(ZM_STANDIN_V20012);
    std::string buildLine;
    // Called with each dialog the recorder sees; the second child of the about panel carries the
    // build line.
    boxes_.inspect = [&buildLine](wxDialog& dialog) {
        if (auto* about = dynamic_cast<zanthmerlow::wxtools::AboutDialog*>(&dialog)) {
            buildLine = about->getAboutPanel()->GetChildren()[1]->GetLabel().utf8_string();
        }
    };
    wxCommandEvent about(wxEVT_MENU, MainWindow::ID_ABOUT);
    window_->GetEventHandler()->ProcessEvent(about);
    // Only the start is checked: "Build: ", the build date and a space.
    EXPECT_EQ(buildLine.rfind(std::string("Build: ") + ZM_BUILD_DATE + " ", 0), 0u) << buildLine;
}

// The moves of the file's first game as long algebraic moves ("e2e4"), read by the PGN reader
// pgn-extract; nothing when it is not installed.
std::optional<std::string> readBackWithPgnExtract(const std::filesystem::path& file) {
    const std::optional<std::string> program = zanthmerlow::testsupport::pgnReaderPath();
    if (!program) {
        return std::nullopt;
    }
    // -s keeps pgn-extract quiet, -Wuci writes moves as from-to squares, and the other options
    // drop tags and results, leaving just the moves.
    const std::string command = *program + " -s -Wuci --notags --noresults " + file.string();
    // pclose closes the pipe on every path; a failed popen leaves output null and the text empty.
    std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), &pclose);
    std::string text;
    char buffer[256];
    while (output != nullptr && fgets(buffer, sizeof buffer, output.get()) != nullptr) {
        text += buffer;
    }
    // Trailing newlines and spaces are trimmed so the output compares as one line.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.pop_back();
    }
    return text;
}

// The host's texts keep black's piece letters lower case; "bb6" would read as the pawn move b7-b6.
TEST_F(MainWindowTest, SavedMovesAreStandardSanThatAReaderPlaysAsTheGame) {
    open(ZM_STANDIN_V20012);
    callBack("GameType", 0);
    callBack("NewGame", START_FEN.c_str());
    // Black's piece moves arrive lower case: nc6, bc5, bb6 and bxf2+ must come out as Nc6, Bc5,
    // Bb6 and Bxf2+.
    const char* hostMoves[] = {"e4", "e5", "Nf3", "nc6", "Bc4", "bc5",
                               "O-O", "bb6", "a4", "bxf2+", "Rxf2"};
    bool white = true;
    for (const char* move : hostMoves) {
        callBack(white ? "WhiteMove" : "BlackMove", move);
        white = !white;
    }
    handleQueued();
    const std::string moves = "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O Bb6 5. a4 Bxf2+ 6. Rxf2 ";
    EXPECT_EQ(window_->getMovesText(), moves);
    EXPECT_EQ(shownMoves(), moves);

    TempDirectory folder;
    const auto path = folder.path() / "game.pgn";
    ASSERT_TRUE(window_->savePgn(path.string()));
    EXPECT_EQ(readFile(path), ROSTER + moves + "*\n");
    const auto readBack = readBackWithPgnExtract(path);
    // The saved file has already been checked; only the replay is skipped.
    if (!readBack) {
        GTEST_SKIP() << "pgn-extract is not installed";
    }
    // Castling reads back as the king's move e1g1, and Bxf2+ as b6f2.
    EXPECT_EQ(*readBack, "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1 c5b6 a2a4 b6f2 f1f2");
}

}  // namespace
