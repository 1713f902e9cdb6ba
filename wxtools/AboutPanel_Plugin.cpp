/*
 * Shows two composed lines, name with vendor and version, and the build, above two fixed credit
 * lines. Construction takes two steps: Init sets placeholders and null labels, then Create builds
 * the panel and its controls. setInfo only stores the texts; TransferDataToWindow composes them
 * into the labels. It therefore needs Create to have run, since the labels are null until
 * CreateControls.
 */
#include "wxtools/AboutPanel_Plugin.h"

#include <sstream>

#include <wx/sizer.h>

#include "platform/BuildInfo.h"

namespace zanthmerlow::wxtools {

// The class info is written out by hand; wxCreateObject lets the toolkit build a panel by class
// name through the default constructor.
wxClassInfo* AboutPanel_Plugin::GetClassInfo() const {
    return &AboutPanel_Plugin::ms_classInfo;
}

wxObject* AboutPanel_Plugin::wxCreateObject() {
    return new AboutPanel_Plugin;
}

wxBEGIN_EVENT_TABLE(AboutPanel_Plugin, wxPanel)
wxEND_EVENT_TABLE()

AboutPanel_Plugin::AboutPanel_Plugin() {
    Init();
}

AboutPanel_Plugin::AboutPanel_Plugin(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style) {
    Init();
    Create(parent, id, pos, size, style);
}

// These placeholders are shown if a transfer happens before any setInfo.
void AboutPanel_Plugin::Init() {
    nameLabel_ = nullptr;
    buildLabel_ = nullptr;
    appName_ = "<name>";
    buildDate_ = "<date>";
    vendor_ = "<vendor>";
    version_ = "<version>";
}

bool AboutPanel_Plugin::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style) {
    wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
    CreateControls();
    if (GetSizer() != nullptr) {
        // This check always passes after CreateControls, which sets a sizer; SetSizeHints fits the
        // panel's minimum size to its lines.
        GetSizer()->SetSizeHints(this);
    }
    Centre(wxBOTH);
    return true;
}

void AboutPanel_Plugin::CreateControls() {
    SetBackgroundColour(*wxWHITE);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxALL, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, wxALL | wxALIGN_CENTER_VERTICAL, 0);
    const auto addLine = [&](const wxString& text) {
        auto* label = new wxStaticText(this, wxID_STATIC, text);
        column->Add(label, 0, wxEXPAND | wxALL, 5);
        return label;
    };
    nameLabel_ = addLine(_("<Name>"));
    buildLabel_ = addLine(_("<Build date>"));
    addLine(_("External credits:"));
    addLine(_("Using following libraries: Boost, wxWidgets"));
}

void AboutPanel_Plugin::setInfo(const std::string& appName, const std::string& vendor,
                                const std::string& version, const std::string& buildDate) {
    appName_ = appName;
    vendor_ = vendor;
    version_ = version;
    buildDate_ = buildDate;
}

bool AboutPanel_Plugin::TransferDataToWindow() {
    std::ostringstream line;
    line << vendor_ << ' ' << appName_ << ' ' << version_;
    nameLabel_->SetLabel(wxString::FromUTF8(line.str()));
    // The stream is emptied so it can be reused; with vendor "V", name "A" and version "1.2", the
    // first line reads "V A 1.2".
    line.str("");
    // Operating system, word size, and the toolkit linked as a shared library.
    line << "Build: " << buildDate_ << ' ' << platform::operatingSystemName() << ' '
         << sizeof(void*) * 8 << "-bit " << "wxDLL ";
    buildLabel_->SetLabel(wxString::FromUTF8(line.str()));
    return wxPanel::TransferDataToWindow();
}

}  // namespace zanthmerlow::wxtools
