#include "wxtools/FontDiagram_Dll.h"

#include <algorithm>

#include <wx/fontenum.h>
#include <wx/stattext.h>

#include "base/ApplicationException.h"

namespace zanthmerlow::wxtools {

namespace {

// Where the toolkit keeps font sizes in points (GTK), a font of FIT_HEIGHT pixels cannot be told
// from one of a pixel less: the panel fits every font whose size equals that of a fit font.
bool isFitFont(const wxFont& font) {
    const wxFont fit(wxSize(0, FontDiagram_Dll::FIT_HEIGHT), font.GetFamily(), font.GetStyle(),
                     font.GetWeight(), font.GetUnderlined(), font.GetFaceName());
    return font.GetFractionalPointSize() == fit.GetFractionalPointSize();
}

}  // namespace

std::vector<std::string> FontDiagram_Dll::splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type begin = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    lines.push_back(text.substr(begin));
    if (lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

wxClassInfo* FontDiagram_Dll::GetClassInfo() const {
    return &FontDiagram_Dll::ms_classInfo;
}

wxObject* FontDiagram_Dll::wxCreateObject() {
    return new FontDiagram_Dll;
}

wxBEGIN_EVENT_TABLE(FontDiagram_Dll, wxPanel)
    EVT_SIZE(FontDiagram_Dll::OnSize)
    EVT_CONTEXT_MENU(FontDiagram_Dll::OnContextMenu)
wxEND_EVENT_TABLE()

FontDiagram_Dll::FontDiagram_Dll() {
    Init();
}

FontDiagram_Dll::FontDiagram_Dll(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style) {
    Init();
    Create(parent, id, pos, size, style);
}

void FontDiagram_Dll::Init() {
    font_ = wxFont(wxSize(0, 20), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                   false, "Arial");
}

bool FontDiagram_Dll::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style) {
    wxPanel::Create(parent, id, pos, size, style);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void FontDiagram_Dll::CreateControls() {
    SetBackgroundColour(wxColour(255, 255, 255));
    sizer_ = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer_);
    sizer_->Add(new wxStaticText(this, wxID_STATIC, wxEmptyString), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

void FontDiagram_Dll::setDiagramFont(wxFont font) {
    font_ = font;
    updateDiagram();
}

void FontDiagram_Dll::showPosition(base::PositionValHandle position,
                                   base::FontDiagramSettings settings) {
    std::string text = position.isNull() ? "" : position.toFontDiagram(settings);
    setDiagram(std::move(text), position, std::move(settings));
}

void FontDiagram_Dll::showPositionChanges(base::PositionValHandle position,
                                          base::PositionValHandle reference,
                                          base::FontDiagramSettings settings) {
    if (position.isNull() || reference.isNull() ||
        position.getGameCore() != reference.getGameCore()) {
        showPosition(position, std::move(settings));
        return;
    }
    std::string text = position.toFontDiagram(settings, reference);
    setDiagram(std::move(text), position, std::move(settings));
}

void FontDiagram_Dll::showGoal(base::PositionValHandle goal, base::PositionValHandle scan,
                               base::PositionValHandle key, base::FontDiagramSettings settings) {
    std::string text = goal.toFontDiagram(settings, scan, key);
    setDiagram(std::move(text), goal, std::move(settings));
}

void FontDiagram_Dll::setDiagram(std::string text, const base::PositionValHandle& position,
                                 base::FontDiagramSettings settings) {
    // The symbol form is made before anything changes, so a failure leaves the old diagram.
    std::optional<SymbolDiagram> symbols;
    base::GameCoreRefHandle core;
    if (position.isNotNull()) {
        core = position.getGameCore();
        symbols.emplace(core, std::move(settings));
    }
    diagramText_ = std::move(text);
    gameCore_ = core;
    symbols_ = std::move(symbols);
    updateDiagram();
}

bool FontDiagram_Dll::hasDiagramFont(const base::GameCoreRefHandle& core) {
    if (core.isNull()) {
        return false;
    }
    try {
        core->getFontName();
        return true;
    } catch (const base::ApplicationException&) {
        return false;
    }
}

bool FontDiagram_Dll::showsSymbols() const {
    return !wxFontEnumerator::IsValidFacename(font_.GetFaceName());
}

void FontDiagram_Dll::updateDiagram() {
    const std::vector<std::string> lines = splitLines(diagramText_);
    if (lines.size() != lineTexts_.size()) {
        rebuildLines(lines.size());
    }
    const int rows = static_cast<int>(lines.size());
    const bool symbols = symbols_.has_value() && showsSymbols();
    for (int row = 0; row < rows; ++row) {
        lineTexts_[row]->SetFont(symbols ? symbolFont(rows) : fitFont(rows, rows));
        lineTexts_[row]->SetLabelMarkup(
            symbols ? wxString::FromUTF8(symbols_->translateLine(lines[row], row, rows))
                    : wxString(lines[row].c_str(), wxConvISO8859_1));
    }
    sizer_->Layout();
}

void FontDiagram_Dll::rebuildLines(std::size_t count) {
    while (!sizer_->IsEmpty()) {
        sizer_->Detach(0);
    }
    DestroyChildren();
    lineTexts_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        auto* label = new wxGenericStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                              wxDefaultSize,
                                              wxST_NO_AUTORESIZE | wxFULL_REPAINT_ON_RESIZE);
        lineTexts_.push_back(label);
        sizer_->Add(label, 0, wxEXPAND, 0);
    }
}

wxFont FontDiagram_Dll::fitFont(int rows, int columns) const {
    if (!isFitFont(font_)) {
        return font_;
    }
    const wxSize client = GetClientSize();
    const int height = std::clamp(
        std::min(client.GetWidth() / std::max(columns, 1), client.GetHeight() / std::max(rows, 1)),
        4, FIT_HEIGHT);
    return wxFont(wxSize(0, height), font_.GetFamily(), font_.GetStyle(), font_.GetWeight(),
                  font_.GetUnderlined(), font_.GetFaceName(), wxFONTENCODING_DEFAULT);
}

wxFont FontDiagram_Dll::symbolFont(int rows) const {
    wxFont font = fitFont(rows, rows);
    font.SetFaceName(SymbolDiagram::SYMBOL_FACE);
    return font;
}

void FontDiagram_Dll::OnSize(wxSizeEvent& event) {
    if (isFitFont(font_)) {
        updateDiagram();
    }
    event.Skip();
}

void FontDiagram_Dll::OnContextMenu(wxContextMenuEvent& event) {
    if (!hasDiagramFont(gameCore_)) {
        return;
    }
    if (event.GetId() == GetId()) {
        event.Skip();
        return;
    }
    // A click on a line label: the parent hears of it under the panel's id.
    wxContextMenuEvent own(wxEVT_CONTEXT_MENU, GetId(), event.GetPosition());
    own.SetEventObject(this);
    GetEventHandler()->ProcessEvent(own);
}

}  // namespace zanthmerlow::wxtools
