/*
 * Shows window, command and move-reconstruction options as check boxes and a stable-time slider,
 * each bound by a wxGenericValidator to a field of values_. TransferDataToWindow and
 * TransferDataFromWindow copy between values_ and the controls, and the first also refreshes the
 * millisecond label. loadSettings reads only the two window keys from the configuration, then
 * pushes all of values_ into the controls. Slider moves copy every control's state into values_ at
 * once. Check boxes reach values_ only on a TransferDataFromWindow.
 */
#include "plugin/window/pages/ExtraPanel.h"

#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"

using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;

wxIMPLEMENT_DYNAMIC_CLASS(ExtraPanel, wxPanel);

// Only the slider has a handler; a check box change updates nothing until the next transfer from
// the window.
wxBEGIN_EVENT_TABLE(ExtraPanel, wxPanel)
    EVT_SLIDER(ExtraPanel::ID_STABLE_TIME_SLIDER, ExtraPanel::OnGameDataOptionChange)
wxEND_EVENT_TABLE()

namespace {

// A check box in a group, bound to its transfer value.
void addCheckBox(wxStaticBoxSizer* group, int id, const wxString& label, bool* value,
                 int flags = 0) {
    // The box is a child of the group's static box, not of the panel, which is why the constructor
    // asks for recursive validation.
    auto* box = new wxCheckBox(group->GetStaticBox(), id, label, wxDefaultPosition,
                               wxDefaultSize, 0, wxGenericValidator(value));
    group->Add(box, 0, flags | wxALL, 5);
}

}  // namespace

ExtraPanel::ExtraPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size) {
    // Without wxWS_EX_VALIDATE_RECURSIVELY the panel's transfers would stop at the static boxes
    // and miss every control inside them.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    Create(parent, ID_PANEL, pos, size, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    CreateControls();
    GetSizer()->Fit(this);
}

void ExtraPanel::CreateControls() {
    SetBackgroundColour(wxColour(255, 255, 255));
    auto* page = new wxBoxSizer(wxVERTICAL);
    SetSizer(page);

    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    page->Add(topRow, 0, wxEXPAND, 0);
    auto* window = new wxStaticBoxSizer(wxVERTICAL, this, _("Driver window settings:"));
    topRow->Add(window, 1, wxEXPAND | wxALL, 5);
    addCheckBox(window, ID_STAY_ON_TOP, _("Stay on top"), &values_.stayOnTop, wxEXPAND);
    addCheckBox(window, ID_RESIZEABLE_BORDER, _("Resizeable border"), &values_.resizeableBorder);
    auto* commands = new wxStaticBoxSizer(wxVERTICAL, this, _("Special commands"));
    topRow->Add(commands, 1, wxEXPAND | wxALL, 5);
    addCheckBox(commands, ID_DETECT_RESULT, _("Detect result"), &values_.detectResult);
    addCheckBox(commands, ID_USE_MOVE_NOW, _("Use MoveNow"), &values_.useMoveNow);
    addCheckBox(commands, ID_USE_SETUP, _("Use Start/Stop setup"), &values_.useSetup);

    auto* reconstruction =
        new wxStaticBoxSizer(wxVERTICAL, this, _("Move reconstruction settings:"));
    page->Add(reconstruction, 2, wxEXPAND | wxALL, 5);
    wxWindow* box = reconstruction->GetStaticBox();
    auto* stableRow = new wxBoxSizer(wxHORIZONTAL);
    reconstruction->Add(stableRow, 0, wxEXPAND | wxALL, 5);
    stableRow->Add(new wxStaticText(box, wxID_STATIC,
                                    _("Stabletime (send stable board/move after delay):")),
                   0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    stableTimeLabel_ = new wxStaticText(box, ID_STABLE_TIME_LABEL, _("0ms"));
    stableTimeLabel_->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                     wxFONTWEIGHT_BOLD, false, "Tahoma"));
    stableRow->Add(stableTimeLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The starting position 8 holds only until the first transfer to the window, when the
    // validator sets it from values_.stableTimeSteps.
    auto* slider = new wxSlider(box, ID_STABLE_TIME_SLIDER, 8, 0, kMaxStableTimeSteps,
                                wxDefaultPosition, wxDefaultSize,
                                wxSL_HORIZONTAL | wxSL_AUTOTICKS,
                                wxGenericValidator(&values_.stableTimeSteps));
    reconstruction->Add(slider, 0, wxEXPAND | wxALL, 5);
    addCheckBox(reconstruction, ID_EXTENDABLE_ONLY,
                _("Use move delay only for extendable moves (usually bishops, rooks, queens)"),
                &values_.extendableMovesOnly);
    addCheckBox(reconstruction, ID_SEND_TAKEBACKS, _("Send takebacks to program"),
                &values_.sendTakebacks);
    addCheckBox(reconstruction, ID_SPECIAL_MODE, _("Special host mode"), &values_.specialMode);
    addCheckBox(reconstruction, ID_FEN_WORKAROUND,
                _("Use workaround for incorrect FEN (use if announcements are missing)"),
                &values_.fenWorkaround);
}

void ExtraPanel::loadSettings(const wxConfigBase& config) {
    // Each value keeps what it had when its key is missing. All other values are left untouched
    // here.
    config.Read("StayOnTop", &values_.stayOnTop, values_.stayOnTop);
    config.Read("ResizeableBorder", &values_.resizeableBorder, values_.resizeableBorder);
    // Pushes every value into the controls, not only the two just read, and refreshes the label.
    TransferDataToWindow();
}

bool ExtraPanel::TransferDataToWindow() {
    // The label is refreshed only when every validator transferred.
    const bool done = wxPanel::TransferDataToWindow();
    if (done) {
        updateStableTimeLabel();
    }
    return done;
}

void ExtraPanel::OnGameDataOptionChange(wxCommandEvent& event) {
    SimpleLog::writeLevel4(LogMessage("Transfer from window and skipping event", 756,
                                      "ExtraPanel::OnGameDataOptionChange", 23, "Skip"));
    // Copies every control's state, the check boxes' included, not only the slider's. Skip lets
    // the slider event travel on to the parent.
    TransferDataFromWindow();
    updateStableTimeLabel();
    event.Skip();
}

void ExtraPanel::updateStableTimeLabel() {
    // The label is steps times kStableTimeStepMs; e.g. step 0 always reads "0 ms", whatever the
    // step size.
    stableTimeLabel_->SetLabel(wxString::Format("%d ms", values_.stableTimeSteps * kStableTimeStepMs));
}
