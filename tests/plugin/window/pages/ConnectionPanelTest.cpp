/*
 * Tests ConnectionPanel, a page that lists serial ports from a FakeSerialTree, queues the chosen
 * port for the hub, and shows port, board and reconstructor status. The fixture binds
 * WRITE_COM_PORT_EVENT on the frame and collects each queued PortDescriptor. queuedNow()
 * dispatches pending events before reading, so events the page has posted are counted. A typed
 * port is sent only on Enter, on focus loss with changed text, or when picked from the list. Other
 * tests cover loading and saving under PortName, status text per log level, lamp colours, and a
 * simulated board through a BoardLinkHarness.
 */
#include "plugin/window/pages/ConnectionPanel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/memconf.h>

#include "base/LevelGuard.h"
#include "support/BoardLinkHarness.h"
#include "support/FakeSerialTree.h"
#include "support/PageTest.h"
#include "wxtools/WriteComPortEvent.h"

namespace {

using zanthmerlow::base::LevelGuard;
using zanthmerlow::reconstructor::ReconstructorStatus;
using zanthmerlow::testsupport::BoardLinkHarness;
using zanthmerlow::testsupport::dispatchUntil;
using zanthmerlow::tolven::BatteryStatus;
using zanthmerlow::tolven::BoardStatus;
using zanthmerlow::tolven::PortDescriptor;
using zanthmerlow::tolven::PortStatus;
using zanthmerlow::tolven::Version;
using zanthmerlow::wxtools::WRITE_COM_PORT_EVENT;
using zanthmerlow::wxtools::WriteComPortEvent;

// A fixed firmware version and serial "00042" with an empty battery; a clock version is set only
// when a clock is present, which the page later shows as "2.1".
BoardStatus boardStatus(bool board, bool sizeCompatible, bool clock, const std::string& message,
                        const std::string& trademark = "") {
    return BoardStatus(1, board, sizeCompatible, message, Version(1, 4), "00042", "", trademark,
                       BatteryStatus(), clock, clock ? Version(2, 1) : Version());
}

class ConnectionPanelTest : public zanthmerlow::testsupport::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // ttyS0 and ttyUSB0 are published and tty1 is not, so only the first two reach the port
        // list.
        tree_.addTty("ttyS0", true);
        tree_.addTty("ttyUSB0", true);
        tree_.addTty("tty1", false);
        page_ = new ConnectionPanel(frame_, wxDefaultPosition, wxDefaultSize, tree_.roots());
        frame_->Bind(WRITE_COM_PORT_EVENT, [this](WriteComPortEvent& event) {
            // Every queued port write must carry id 10005.
            EXPECT_EQ(event.GetId(), 10005);
            queued_.push_back(event.getPortDescriptor());
        });
    }

    std::vector<PortDescriptor> queuedNow() {
        dispatchPending();
        return queued_;
    }

    // Ports live under the fake tree's device directory, not the real one.
    std::string dev(const std::string& name) const { return tree_.roots().devDir + "/" + name; }
    std::string boxText() const { return std::string(page_->getPortBox()->GetValue().utf8_str()); }

    // ChangeValue sets the text without a text event, so only the synthesized Enter can trigger
    // sending.
    void confirmWithEnter(const std::string& text) {
        page_->getPortBox()->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, ConnectionPanel::ID_PORT);
        enter.SetEventObject(page_->getPortBox());
        page_->getPortBox()->GetEventHandler()->ProcessEvent(enter);
    }

    zanthmerlow::testsupport::FakeSerialTree tree_;
    ConnectionPanel* page_ = nullptr;
    std::vector<PortDescriptor> queued_;
};

TEST_F(ConnectionPanelTest, ListsThePublishedPortsAndStop) {
    std::vector<std::string> entries;
    for (const wxString& entry : page_->getPortBox()->GetStrings()) {
        entries.push_back(std::string(entry.utf8_str()));
    }
    // Full paths, with the USB port tagged " (USB)", and STOP last.
    EXPECT_EQ(entries, (std::vector<std::string>{dev("ttyS0"), dev("ttyUSB0") + " (USB)", "STOP"}));
    EXPECT_TRUE(queuedNow().empty());
}

TEST_F(ConnectionPanelTest, LoadingQueuesTheStoredPortOrStop) {
    wxMemoryConfig config;
    // Even an empty config queues one descriptor, the stop.
    page_->loadSettings(config);
    ASSERT_EQ(queuedNow().size(), 1u);
    EXPECT_TRUE(queued_[0].isStop());

    config.Write("PortName", wxString::FromUTF8(dev("ttyUSB0") + " (USB)"));
    page_->loadSettings(config);
    ASSERT_EQ(queuedNow().size(), 2u);
    // The stored display text is split back into the path and the "(USB)" tag.
    EXPECT_EQ(queued_[1], PortDescriptor(dev("ttyUSB0"), "(USB)", 0));

    wxMemoryConfig saved;
    page_->saveSettings(saved);
    EXPECT_EQ(saved.Read("PortName", ""), wxString::FromUTF8(dev("ttyUSB0") + " (USB)"));
    EXPECT_EQ(saved.ReadLong("PluginDriverChoiceSelection", -1), 0);
}

TEST_F(ConnectionPanelTest, APortNameIsTriedOnlyWhenConfirmed) {
    // SetValue does emit text events, yet partial typing queues nothing.
    page_->getPortBox()->SetValue("/dev/tty");
    page_->getPortBox()->SetValue("/dev/ttyS");
    EXPECT_TRUE(queuedNow().empty());

    confirmWithEnter("/dev/ttyS0");
    ASSERT_EQ(queuedNow().size(), 1u);
    EXPECT_EQ(queued_[0], PortDescriptor("/dev/ttyS0", "", 0));

    // Leaving the box sends a changed text once and an unchanged one not at all.
    wxFocusEvent leave(wxEVT_KILL_FOCUS, ConnectionPanel::ID_PORT);
    page_->getPortBox()->GetEventHandler()->ProcessEvent(leave);
    // Focus loss with the text already sent by Enter adds nothing.
    EXPECT_EQ(queuedNow().size(), 1u);
    page_->getPortBox()->ChangeValue("STOP");
    page_->getPortBox()->GetEventHandler()->ProcessEvent(leave);
    ASSERT_EQ(queuedNow().size(), 2u);
    EXPECT_TRUE(queued_[1].isStop());

    wxCommandEvent picked(wxEVT_COMBOBOX, ConnectionPanel::ID_PORT);
    page_->getPortBox()->SetSelection(0);
    // Picking entry 0 sends its listed path without any tag.
    page_->getPortBox()->GetEventHandler()->ProcessEvent(picked);
    ASSERT_EQ(queuedNow().size(), 3u);
    EXPECT_EQ(queued_[2], PortDescriptor(dev("ttyS0"), "", 0));
}

// The box shows and saves the user's port, whatever port the hub connects for a host.
TEST_F(ConnectionPanelTest, TheBoxKeepsTheUsersPortWhateverTheHubConnects) {
    const std::string users = dev("ttyUSB0") + " (USB)";
    wxMemoryConfig config;
    config.Write("PortName", wxString::FromUTF8(users));
    page_->loadSettings(config);
    ASSERT_EQ(queuedNow().size(), 1u);

    const PortDescriptor hosts(dev("ttyS0"), "", 0);
    // A port the hub connects for a host leaves the box text alone, and so does refilling the list
    // after a new tty appears.
    page_->SetPortDescriptor(hosts);
    page_->UpdatePortStatus(PortStatus(hosts, true, "Connecting succeeded"));
    EXPECT_EQ(boxText(), users);
    page_->SetPortDescriptor(PortDescriptor::STOP);
    tree_.addTty("ttyACM0", true);
    page_->fillPortList();
    EXPECT_EQ(boxText(), users);
    // Three published ports plus STOP.
    EXPECT_EQ(page_->getPortBox()->GetCount(), 4u);

    // Leaving the box unchanged sends nothing; the host's port is not the user's choice.
    wxFocusEvent leave(wxEVT_KILL_FOCUS, ConnectionPanel::ID_PORT);
    page_->getPortBox()->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(queuedNow().size(), 1u);
    wxMemoryConfig saved;
    page_->saveSettings(saved);
    EXPECT_EQ(saved.Read("PortName", ""), wxString::FromUTF8(users));
}

TEST_F(ConnectionPanelTest, AStoredPortShowsWholeInTheBox) {
    const std::string path = "/dev/serial/by-id/usb-Zanth_Merlow_board_0123456789ABCDEF-if00-port0";
    wxMemoryConfig config;
    config.Write("PortName", wxString::FromUTF8(path));
    page_->loadSettings(config);
    EXPECT_EQ(boxText(), path);
    wxComboBox* box = page_->getPortBox();
    frame_->Layout();
    // After layout, the box must be wide enough to show its whole text.
    EXPECT_GE(box->GetSize().GetWidth(),
              box->GetSizeFromTextSize(box->GetTextExtent(box->GetValue())).GetWidth());
}

// The statuses write line ends as "<br>" for the log; the page breaks the line there.
TEST_F(ConnectionPanelTest, TheTrademarkBreaksItsLineInTheStatusArea) {
    LevelGuard level(3);
    page_->UpdateBoardStatus(
        boardStatus(true, true, true, "Board alive", "Board simulator\r\nfor tests"));
    // Wrapped to the area's width, so any blank may have become a line break too.
    wxString label = page_->getStatusLabel()->GetLabelText();
    label.Replace("\n", " ");
    const std::string status(label.utf8_str());
    EXPECT_NE(status.find("Trademark=Board simulator for tests "), std::string::npos) << status;
    EXPECT_EQ(status.find("<br>"), std::string::npos) << status;
    // The status text itself keeps the "<br>" made from the CRLF; only the label breaks the line
    // there.
    EXPECT_NE(page_->getStatusText().find("Trademark=Board simulator<br>for tests"),
              std::string::npos);
}

TEST_F(ConnectionPanelTest, StatusTextFollowsTheLogLevel) {
    const PortDescriptor port("/dev/ttyS0", "", 0);
    page_->UpdatePortStatus(PortStatus(port, true, "Connecting succeeded"));
    page_->UpdateBoardStatus(boardStatus(true, true, true, "Board alive"));
    page_->UpdateReconstructorStatus(ReconstructorStatus(true, "Running"));
    {
        // At level 0 the text is empty while all is well. The thread crash line is replaced once
        // the port fails, so only the latest failure is shown.
        LevelGuard level(0);
        EXPECT_EQ(page_->getStatusText(), "");
        page_->UpdateReconstructorStatus(ReconstructorStatus(false, "Crashed"));
        EXPECT_EQ(page_->getStatusText(), "Thread crashed: Crashed\n");
        page_->UpdatePortStatus(PortStatus(port, false, "Disconnected"));
        EXPECT_EQ(page_->getStatusText(), "/dev/ttyS0 [Disconnected] Disconnected\n");
    }
    page_->UpdatePortStatus(PortStatus(port, true, "Connecting succeeded"));
    // At levels 1 to 3 the text opens with a timestamped PortStatus line followed by BoardStatus.
    // Level 1 ends with the reconstructor message alone; levels 2 and 3 prefix the thread state
    // that threadOk gives.
    for (const auto& [level, threadOk, last] :
         std::vector<std::tuple<int, bool, std::string>>{{1, true, "Running"},
                                                          {2, false, "Thread crashed: Running"},
                                                          {3, true, "Thread OK: Running"}}) {
        LevelGuard guard(level);
        const ReconstructorStatus reconstruction(threadOk, "Running");
        page_->UpdateReconstructorStatus(reconstruction);
        const std::string text = page_->getStatusText();
        EXPECT_EQ(text.rfind("PortStatus at ", 0), 0u) << level;
        EXPECT_NE(text.find(": /dev/ttyS0 [Connected] Connecting succeeded\nBoardStatus at "),
                  std::string::npos);
        // Compares the tail: the last line plus its newline.
        EXPECT_EQ(text.substr(text.size() - last.size() - 1), last + "\n") << level;
    }
}

TEST_F(ConnectionPanelTest, LampsAndBoardInformation) {
    EXPECT_EQ(page_->getClockVersionText(), "N/A");
    // Before any status the board lamp is (128,0,0), not the (127,0,0) red that statuses set.
    EXPECT_EQ(page_->getBoardLamp()->GetBackgroundColour(), wxColour(128, 0, 0));
    struct Case {
        bool board, sizeCompatible, clock;
        wxColour boardLamp, clockLamp;
        std::string clockText;
    };
    // Board lamp green when present and size-compatible, yellow when present but incompatible, red
    // when absent; the clock lamp follows the clock flag alone.
    const std::vector<Case> cases = {
        {true, true, true, wxColour(0, 127, 0), wxColour(0, 127, 0), "Ok"},
        {true, false, false, wxColour(127, 127, 0), wxColour(127, 0, 0), "No clock found"},
        {false, true, true, wxColour(127, 0, 0), wxColour(0, 127, 0), "Ok"},
    };
    for (const Case& c : cases) {
        page_->UpdateBoardStatus(boardStatus(c.board, c.sizeCompatible, c.clock, "Board <b>A&B"));
        EXPECT_EQ(page_->getBoardLamp()->GetBackgroundColour(), c.boardLamp);
        EXPECT_EQ(page_->getClockLamp()->GetBackgroundColour(), c.clockLamp);
        EXPECT_EQ(page_->getClockLampText()->GetLabelText(), c.clockText);
        // The board's own texts are shown as written.
        EXPECT_EQ(page_->getBoardLampText()->GetLabelText(), "Board <b>A&B");
    }
    // The trademark's markup is also shown as plain text; the serial number and clock version come
    // from boardStatus.
    page_->UpdateBoardStatus(boardStatus(true, true, true, "Board alive", "Zanth & <i>Co</i>"));
    EXPECT_EQ(page_->getTrademarkText()->GetLabelText(), "Zanth & <i>Co</i>");
    EXPECT_EQ(page_->getSerialNrText()->GetLabelText(), "00042");
    EXPECT_EQ(page_->getClockVersionText(), "2.1");
}

TEST_F(ConnectionPanelTest, LampsFollowTheSimulatedBoardThroughUnplugAndHeal) {
    BoardLinkHarness link;
    link.simulator().setSquares(zanthmerlow::tolven::sim::BoardSimulator::chessStartPosition());
    const auto deliver = [&] {
        link.deliver([&](const BoardLinkHarness::Report& report) {
            if (report.port) {
                page_->UpdatePortStatus(*report.port);
            }
            if (report.board) {
                page_->UpdateBoardStatus(*report.board);
            }
        });
    };
    const auto lampsBecome = [&](const wxColour& board, const wxColour& clock) {
        return dispatchUntil([&] {
            deliver();
            return page_->getBoardLamp()->GetBackgroundColour() == board &&
                   page_->getClockLamp()->GetBackgroundColour() == clock;
        });
    };
    const wxColour green(0, 127, 0);
    const wxColour red(127, 0, 0);
    link.connect();
    // Waits until the simulator reports a live board and clock; by then the serial number has
    // replaced its "-" placeholder.
    ASSERT_TRUE(lampsBecome(green, green));
    EXPECT_NE(page_->getSerialNrText()->GetLabelText(), "-");

    // Hanging up turns both lamps red, and reconnecting turns them green again through the same
    // link.
    link.simulator().hangUp();
    ASSERT_TRUE(lampsBecome(red, red));
    EXPECT_EQ(page_->getBoardLampText()->GetLabelText(), "Board dead");

    link.simulator().reconnect();
    ASSERT_TRUE(lampsBecome(green, green));
}

}  // namespace
