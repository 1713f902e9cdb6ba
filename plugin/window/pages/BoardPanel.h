#pragma once

#include <memory>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/timer.h>

#include "base/ClockData.h"
#include "base/GameCoreRefHandle.h"
#include "base/PositionValHandle.h"
#include "boardlink/values/BoardStatus.h"
#include "wxtools/FontDiagram_Dll.h"

// The "Board" page: the board scan as a text diagram with the program's goal or the last
// reconstructed key position marked in it, both clock times, the rotation controls and the
// diagram's font size and border. The hub and the window feed it by direct calls; it answers
// only with TOGGLE_ROTATED_EVENT, queued on itself.
// The calls only note what the diagram is to show: the diagram is drawn on a frame timer that
// idle time starts while the page is on screen, so the hub's path to the host never draws, scans
// that come faster than frames are drawn once, and a hidden page catches up when it is shown.
// Threading: only the hub's thread.
class BoardPanel : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(BoardPanel);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_PANEL = 10002;
    static constexpr int ID_DIAGRAM = 10048;
    static constexpr int ID_AUTO_ROTATION = 10015;
    static constexpr int ID_ROTATE = 10029;
    static constexpr int ID_FONT_SIZE = 10004;
    static constexpr int ID_BORDER_WIDTH = 10018;
    static constexpr int ID_COPY_FEN = 10261;
    static constexpr int ID_COPY_DIAGRAM_TEXT = 10262;
    static constexpr int FIT = zanthmerlow::wxtools::FontDiagram_Dll::FIT_HEIGHT;
    // The diagram is drawn at most once in this time.
    static constexpr int FRAME_MILLISECONDS = 16;

    BoardPanel();
    BoardPanel(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);

    bool Create(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    void ScanReceived(zanthmerlow::base::PositionValHandle position, bool stable);
    void GoalReceived(zanthmerlow::base::PositionValHandle goal);
    void KeyReceived(zanthmerlow::base::PositionValHandle key);
    void ClockDataUpdated(zanthmerlow::base::ClockData clockData);
    void BoardStatusUpdated(zanthmerlow::tolven::BoardStatus status);
    void GameCoreChanged(zanthmerlow::base::GameCoreRefHandle gameCore);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The values the window loads, saves and collects.
    int getFontSize() const { return fontSize_; }
    void setFontSize(int fontSize) { fontSize_ = fontSize; }
    int getBorderWidth() const { return borderWidth_; }
    void setBorderWidth(int borderWidth) { borderWidth_ = borderWidth; }
    bool getAutoRotation() const { return autoRotation_; }
    void setAutoRotation(bool autoRotation) { autoRotation_ = autoRotation; }

    // The font size a combobox text stands for: FIT for "Fit", 20 for anything not a whole
    // number, else the number within 4..200.
    static int parseFontSize(const wxString& text);
    // The diagram's context menu; none without a scan or when its game has no diagram font.
    std::unique_ptr<wxMenu> createDiagramMenu() const;
    // The position whose text "Copy FEN" copies, and the one whose diagram "Copy diagram text"
    // copies; null when there is none.
    zanthmerlow::base::PositionValHandle fenSource() const;
    zanthmerlow::base::PositionValHandle diagramTextSource() const;

    zanthmerlow::wxtools::FontDiagram_Dll* getDiagram() const { return diagram_; }
    // Whether the diagram shows the latest positions and settings.
    bool isDiagramCurrent() const { return !diagramStale_; }
    const wxString& getWhiteClockText() const { return whiteClockText_; }
    const wxString& getBlackClockText() const { return blackClockText_; }

private:
    void Init();
    void CreateControls();
    wxSizer* createSideColumn();
    wxSizer* createSizeRow();
    void RenderDiagram();
    void showDiagram();
    // Notes that the diagram is to be drawn again.
    void diagramChanged();
    void OnIdle(wxIdleEvent& event);
    void OnDiagramFrame(wxTimerEvent& event);
    // The diagram font for the font size and the face of the scan's game, made again only when
    // either changed: a font of a pixel height is found by a search.
    const wxFont& diagramFont();
    void clearClockTexts();
    // Drops a goal or key of another game than the scan.
    void dropForeign(zanthmerlow::base::PositionValHandle& position) const;
    void copyToClipboard(const zanthmerlow::base::PositionValHandle& position, const wxString& text);
    void OnRotateButtonClick(wxCommandEvent& event);
    void OnFontsizeComboboxUpdated(wxCommandEvent& event);
    void OnSpinctrlBorderWidthUpdated(wxSpinEvent& event);
    void diagramOptionChanged(const char* handler, const char* what);
    void OnDiagramContextMenu(wxContextMenuEvent& event);
    void OnCopyFen(wxCommandEvent& event);
    void OnCopyDiagramText(wxCommandEvent& event);

    zanthmerlow::base::PositionValHandle scanPosition_;
    zanthmerlow::base::PositionValHandle goalPosition_;
    zanthmerlow::base::PositionValHandle keyPosition_;
    wxString whiteClockText_;
    wxString blackClockText_;
    int fontSize_ = FIT;
    int borderWidth_ = 0;
    bool autoRotation_ = true;
    zanthmerlow::wxtools::FontDiagram_Dll* diagram_ = nullptr;
    wxComboBox* fontSizeBox_ = nullptr;
    bool diagramStale_ = true;
    wxTimer frameTimer_;
    wxFont diagramFont_;
    int diagramFontSize_ = 0;
    wxString diagramFace_;
};
