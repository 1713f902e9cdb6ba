#pragma once

#include <array>
#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "base/ZanthQuarnSettings.h"

class SettingsGrid;

// The "Zanth Clocks" page: how moves are shown on the chess clock, its beeps and the piece
// translation table, plus the text last sent to the clock. Edits one ZanthQuarnSettings; its
// control events travel up to the window, which collects the game settings.
// Threading: only the hub's thread.
class ZanthQuarnPanel : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(ZanthQuarnPanel);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_PANEL = 10048;
    static constexpr int ID_CURRENT_CLOCK_TEXT = 10053;
    static constexpr int ID_TRANSLATION_GRID = 10064;
    static constexpr int ID_ADD_ROW = 10059;
    static constexpr int BEEP_COUNT = 4;
    static constexpr int BEEP_CHECK_IDS[BEEP_COUNT] = {10055, 10057, 10070, 10056};
    static constexpr int BEEP_SPIN_IDS[BEEP_COUNT] = {10067, 10068, 10071, 10069};

    ZanthQuarnPanel();
    ZanthQuarnPanel(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    zanthmerlow::base::ZanthQuarnSettings getZanthQuarnSettings();
    void setZanthQuarnSettings(const zanthmerlow::base::ZanthQuarnSettings& settings);
    void setCurrentClockText(const std::string& text, boost::posix_time::time_duration duration);
    // The label that shows the clock text; the hub empties it when the display ends.
    wxStaticText* getCurrentClockText() const { return currentClockText_; }
    wxGrid* getTranslationGrid() const { return grid_; }

private:
    void Init();
    void CreateControls();
    void createBeepRows(SettingsGrid& grid);
    void createTranslationRow(SettingsGrid& grid);
    void OnAddRowClick(wxCommandEvent& event);
    void fillGrid();
    void readGrid();

    wxCheckBox* announce_ = nullptr;
    wxCheckBox* mode23_ = nullptr;
    wxChoice* notationChoice_ = nullptr;
    wxChoice* coordinateChoice_ = nullptr;
    wxCheckBox* showHidden_ = nullptr;
    std::array<wxCheckBox*, BEEP_COUNT> beepChecks_{};
    wxGrid* grid_ = nullptr;
    wxStaticText* currentClockText_ = nullptr;

    // Transfer values of the validators; beeps in the order of BEEP_CHECK_IDS.
    bool announceMoves_ = false;
    bool mode23Value_ = true;
    bool showHiddenPieceCharacters_ = false;
    std::array<bool, BEEP_COUNT> beeps_{};
    std::array<int, BEEP_COUNT> beepMilliseconds_{};
    zanthmerlow::base::NotationFormat notationFormat_;
    zanthmerlow::base::CoordinateFormat coordinateFormat_;
    zanthmerlow::base::ZanthQuarnSettings::PieceTranslationTable pieceTranslationTable_;
};
