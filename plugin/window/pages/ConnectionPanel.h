#pragma once

#include <string>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include "boardlink/values/BoardStatus.h"
#include "boardlink/values/PortDescriptor.h"
#include "boardlink/values/PortStatus.h"
#include "platform/SerialPorts.h"
#include "reconstructor/ReconstructorStatus.h"

class wxConfigBase;

// The "Connection" page: the serial port to use, lamps for board and clock, the board's serial
// number, versions and trademark, and a status text of the port, board and reconstruction.
// A confirmed port choice goes to the hub as a WriteComPortEvent queued on the page. The port
// box shows and saves the user's choice only: a port a host asks for is used for its session
// and only logged here.
// Threading: only the hub's thread.
class ConnectionPanel : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(ConnectionPanel);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_PANEL = 10005;
    static constexpr int ID_PORT = 10006;
    static constexpr int ID_DRIVER = 10022;
    static constexpr int ID_RESCAN = 10000;
    static constexpr int ID_BOARD_LAMP = 10014;
    static constexpr int ID_CLOCK_LAMP = 10020;
    static constexpr int ID_STATUS_AREA = 10046;
    static constexpr int ID_COPY_TEXT = 10271;

    ConnectionPanel();
    // Ports are looked for where the system publishes them, or under the given roots.
    ConnectionPanel(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize,
                    const zanthmerlow::platform::SerialPortRoots& portRoots = {});

    void UpdatePortStatus(zanthmerlow::tolven::PortStatus status);
    void UpdateBoardStatus(zanthmerlow::tolven::BoardStatus status);
    void UpdateReconstructorStatus(zanthmerlow::reconstructor::ReconstructorStatus status);
    // The port the hub now connects to, whoever chose it; only logged.
    void SetPortDescriptor(zanthmerlow::tolven::PortDescriptor descriptor);
    std::string getClockVersionText() const;

    void loadSettings(wxConfigBase& config);
    void saveSettings(wxConfigBase& config) const;

    zanthmerlow::tolven::PortDescriptor getPortDescriptor() const;
    std::string getStatusText() const;
    // Lists the ports again; the box keeps its text.
    void fillPortList();

    wxComboBox* getPortBox() const { return portBox_; }
    wxWindow* getBoardLamp() const { return boardLamp_; }
    wxWindow* getClockLamp() const { return clockLamp_; }
    wxStaticText* getBoardLampText() const { return boardLampText_; }
    wxStaticText* getClockLampText() const { return clockLampText_; }
    wxStaticText* getSerialNrText() const { return serialNr_; }
    wxStaticText* getTrademarkText() const { return trademark_; }
    wxStaticText* getStatusLabel() const { return statusText_; }

private:
    void Init();
    void CreateControls();
    wxSizer* createPortColumn();
    wxSizer* createLampsAndInfo();
    wxStaticText* addInfoRow(wxSizer* grid, int id, const wxString& name);
    void OnPluginPortSelectionComboboxUpdated(wxCommandEvent& event);
    void OnPortBoxKillFocus(wxFocusEvent& event);
    void OnPluginDriverChoiceSelected(wxCommandEvent& event);
    void OnRescanPortsClick(wxCommandEvent& event);
    void OnStatusWindowSize(wxSizeEvent& event);
    void OnStatusContextMenu(wxContextMenuEvent& event);
    void OnCopyText(wxCommandEvent& event);
    void queuePortChoice();
    // Widens the port column to the port box's text.
    void fitPortColumn();
    void updateStatusText();
    void updateLamps();
    void updateBoardInfo();

    zanthmerlow::platform::SerialPortRoots portRoots_;
    zanthmerlow::tolven::PortStatus portStatus_;
    zanthmerlow::tolven::BoardStatus boardStatus_;
    zanthmerlow::reconstructor::ReconstructorStatus reconstructorStatus_;
    // The box text last sent to the hub, so leaving the box unchanged sends nothing.
    wxString queuedText_;

    wxComboBox* portBox_ = nullptr;
    wxChoice* driverChoice_ = nullptr;
    wxPanel* boardLamp_ = nullptr;
    wxStaticText* boardLampText_ = nullptr;
    wxPanel* clockLamp_ = nullptr;
    wxStaticText* clockLampText_ = nullptr;
    wxStaticText* serialNr_ = nullptr;
    wxStaticText* boardVersion_ = nullptr;
    wxStaticText* clockVersion_ = nullptr;
    wxStaticText* trademark_ = nullptr;
    wxScrolledWindow* statusArea_ = nullptr;
    wxStaticText* statusText_ = nullptr;
};
