/*
 * Shows a diagram text as a vertical stack of generic static-text labels, one per line, each given
 * its line as mark-up. The show methods build the text from a position handle and pass it, with
 * the game and a SymbolDiagram, to setDiagram, which stores them and calls updateDiagram;
 * setDiagramFont and resizes in fit mode also end there. updateDiagram splits the text, rebuilds
 * the labels only when the line count changes, lets refitLineFont choose a line font keyed by
 * client size, row count and symbol use, and sets mark-up only where a label needs it. When the
 * font's face is not installed and a game is shown, lines are translated by SymbolDiagram and
 * drawn in its symbol face, sized by measuring one plain symbol line.
 */
#include "wxtools/FontDiagram_Dll.h"

#include <algorithm>
#include <utility>


#include <wx/fontenum.h>
#include <wx/stattext.h>

#include "base/ApplicationException.h"

namespace zanthmerlow::wxtools {

namespace {

// Where the toolkit keeps font sizes in points (GTK), a font of FIT_HEIGHT pixels cannot be told
// from one of a pixel less: the panel fits every font whose size equals that of a fit font.
bool isFitFont(const wxFont& font) {
    // Same family, style, weight, underline and face as the font, at pixel height FIT_HEIGHT, so
    // only the size decides the comparison below.
    const wxFont fit(wxSize(0, FontDiagram_Dll::FIT_HEIGHT), font.GetFamily(), font.GetStyle(),
                     font.GetWeight(), font.GetUnderlined(), font.GetFaceName());
    return font.GetFractionalPointSize() == fit.GetFractionalPointSize();
}

}  // namespace

// Example: "ab\ncd\n" gives "ab", then "cd", then the empty tail, which is dropped, leaving
// {"ab","cd"}; "" gives no lines, and "\n\n" gives {"",""}, since only one trailing empty line
// goes.
std::vector<std::string> FontDiagram_Dll::splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type begin = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    // The tail after the last line feed is always pushed, so back() below never sees an empty
    // vector.
    lines.push_back(text.substr(begin));
    if (lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

wxClassInfo* FontDiagram_Dll::GetClassInfo() const {
    return &FontDiagram_Dll::ms_classInfo;
}

// A default-constructed panel has no window yet; Create must follow before any show method.
wxObject* FontDiagram_Dll::wxCreateObject() {
    return new FontDiagram_Dll;
}

wxBEGIN_EVENT_TABLE(FontDiagram_Dll, wxPanel)
    EVT_SIZE(FontDiagram_Dll::OnSize)
    EVT_CONTEXT_MENU(FontDiagram_Dll::OnContextMenu)
wxEND_EVENT_TABLE()

FontDiagram_Dll::FontDiagram_Dll() {
    // Init runs before Create so that font_, fitMode_ and missingFace_ are set before any update.
    Init();
}

FontDiagram_Dll::FontDiagram_Dll(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style) {
    Init();
    Create(parent, id, pos, size, style);
}

void FontDiagram_Dll::Init() {
    // A 20-pixel font is not a fit font, so a fresh panel keeps this size and does not fit to the
    // client area.
    takeFont(wxFont(wxSize(0, 20), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                    false, "Arial"));
}

// fitMode_ and missingFace_ always follow font_; the default FitKey has rows -1, which no real row
// count equals, so the next refitLineFont always refits.
void FontDiagram_Dll::takeFont(wxFont font) {
    font_ = std::move(font);
    fitMode_ = isFitFont(font_);
    missingFace_ = !wxFontEnumerator::IsValidFacename(font_.GetFaceName());
    lineFit_ = FitKey();
}

bool FontDiagram_Dll::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style) {
    wxPanel::Create(parent, id, pos, size, style);
    // The one empty label added here stays only until the first rebuildLines, whose
    // DestroyChildren removes it.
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
    // An equal font changes nothing, so neither a refit nor a redraw is done.
    if (font == font_) {
        return;
    }
    takeFont(std::move(font));
    updateDiagram();
}

void FontDiagram_Dll::showPosition(base::PositionValHandle position,
                                   base::FontDiagramSettings settings) {
    // A null position gives an empty text and, through setDiagram, clears the game and the symbol
    // form.
    std::string text = position.isNull() ? "" : position.toFontDiagram(settings);
    setDiagram(std::move(text), position, std::move(settings));
}

void FontDiagram_Dll::showPositionChanges(base::PositionValHandle position,
                                          base::PositionValHandle reference,
                                          base::FontDiagramSettings settings) {
    // Falls back to a plain diagram when either side is null or the two game handles differ.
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
    // Stays null for a null position, so gameCore_ is cleared and the context menu is then
    // suppressed.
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
        // The name itself is unused; only whether the call throws ApplicationException decides the
        // answer.
        core->getFontName();
        return true;
    } catch (const base::ApplicationException&) {
        return false;
    }
}

bool FontDiagram_Dll::showsSymbols() const {
    // Follows the face alone; updateDiagram draws symbols only when a symbol form is also held.
    return missingFace_;
}

void FontDiagram_Dll::updateDiagram() {
    const std::vector<std::string> lines = splitLines(diagramText_);
    // Labels are recreated only when the number of lines changes; new labels then need a font,
    // hence the forced refit below.
    const bool rebuilt = lines.size() != lineTexts_.size();
    if (rebuilt) {
        rebuildLines(lines.size());
    }
    const int rows = static_cast<int>(lines.size());
    const bool symbols = symbols_.has_value() && missingFace_;
    // refitLineFont is called first so it runs and records its key even when rebuilt is already
    // true.
    const bool refitted = refitLineFont(rows, symbols) || rebuilt;
    for (int row = 0; row < rows; ++row) {
        wxString markup = symbols
                              ? wxString::FromUTF8(symbols_->translateLine(lines[row], row, rows))
                              : wxString(lines[row].c_str(), wxConvISO8859_1);
        wxGenericStaticText* label = lineTexts_[row];
        // After a refit every label gets the font, minimum height and its mark-up, even unchanged
        // mark-up; otherwise a row with identical mark-up is skipped.
        if (refitted) {
            label->SetFont(lineFont_);
            label->SetMinSize(wxSize(-1, lineHeight_));
        } else if (markup == lineMarkup_[row]) {
            continue;
        }
        label->SetLabelMarkup(markup);
        lineMarkup_[row] = std::move(markup);
    }
    // New mark-up in the same font keeps every label's height.
    if (refitted) {
        sizer_->Layout();
    }
}

void FontDiagram_Dll::rebuildLines(std::size_t count) {
    // Detaching first keeps the sizer from holding pointers to the windows DestroyChildren
    // deletes.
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
    // Every row starts with empty mark-up; the forced refit after a rebuild sets all of them.
    lineMarkup_.assign(count, wxString());
}

bool FontDiagram_Dll::refitLineFont(int rows, bool symbols) {
    // Outside fit mode the client size stays out of the key, so resizes alone never cause a refit.
    const FitKey key{fitMode_ ? GetClientSize() : wxSize(), rows, symbols};
    if (key == lineFit_) {
        return false;
    }
    lineFit_ = key;
    // A symbol diagram with zero rows takes the plain branch, since there is no line to measure.
    if (symbols && rows > 0) {
        lineFont_ = symbolFont(rows);
        const int height = symbolLineSize(lineFont_, rows).y;
        // A measured height of zero or less becomes -1, letting the labels use their own height.
        lineHeight_ = height > 0 ? height : -1;
    } else {
        // The diagram is taken as square: columns equal rows.
        lineFont_ = fitFont(rows, rows);
        lineHeight_ = -1;
    }
    return true;
}

// Example: client 400x300 with 8 rows and 8 columns gives min(400/8, 300/8) = min(50, 37) = 37,
// inside the 4..FIT_HEIGHT range; zero rows or columns divide by 1.
int FontDiagram_Dll::fitHeight(int rows, int columns) const {
    const wxSize client = GetClientSize();
    return std::clamp(
        std::min(client.GetWidth() / std::max(columns, 1), client.GetHeight() / std::max(rows, 1)),
        4, FIT_HEIGHT);
}

wxFont FontDiagram_Dll::fitFont(int rows, int columns) const {
    if (!fitMode_) {
        // Outside fit mode the chosen font is used as it stands.
        return font_;
    }
    return pixelFont(fitHeight(rows, columns), font_.GetFaceName());
}

wxFont FontDiagram_Dll::pixelFont(int height, const wxString& face) const {
    // Copies every attribute of font_ except the pixel height and the face.
    return wxFont(wxSize(0, height), font_.GetFamily(), font_.GetStyle(), font_.GetWeight(),
                  font_.GetUnderlined(), face, wxFONTENCODING_DEFAULT);
}

wxFont FontDiagram_Dll::symbolFont(int rows) {
    if (!fitMode_) {
        // Outside fit mode only the face changes; the size stays font_'s.
        wxFont font = font_;
        font.SetFaceName(SymbolDiagram::SYMBOL_FACE);
        return font;
    }
    // The fit takes a square for a glyph as high as a line; a symbol square is wider than its
    // line is high, so the lines are measured once and the font scaled to fill the client area.
    const wxSize client = GetClientSize();
    const int first = fitHeight(rows, rows);
    const wxFont font = pixelFont(first, SymbolDiagram::SYMBOL_FACE);
    const wxSize line = symbolLineSize(font, rows);
    if (line.x <= 0 || line.y <= 0) {
        return font;
    }
    const double scale = std::min(static_cast<double>(client.x) / line.x,
                                  static_cast<double>(client.y) / (line.y * rows));
    const int height = std::clamp(static_cast<int>(first * scale), 4, FIT_HEIGHT);
    // An unchanged height needs no second font or measurement.
    if (height == first) {
        return font;
    }
    const wxFont scaled = pixelFont(height, SymbolDiagram::SYMBOL_FACE);
    // Font sizes come in the toolkit's steps: one pixel less where the scaled lines overflow.
    const wxSize scaledLine = symbolLineSize(scaled, rows);
    // Not below 4, the lower clamp used above.
    if (height > 4 && (scaledLine.x > client.x || scaledLine.y * rows > client.y)) {
        return pixelFont(height - 1, SymbolDiagram::SYMBOL_FACE);
    }
    return scaled;
}

wxSize FontDiagram_Dll::symbolLineSize(const wxFont& font, int columns) {
    int width = 0;
    int height = 0;
    int descent = 0;
    // symbols_ must hold a value; both callers reach here only on the symbol path, which
    // updateDiagram enters only while symbols_ is set.
    GetTextExtent(wxString::FromUTF8(symbols_->plainLine(columns)), &width, &height, &descent,
                  nullptr, &font);
    // A label draws its mark-up with the text's part above the baseline centred in its height,
    // and every span's background from the top of its text down: a label exactly that high is
    // covered by the backgrounds from top to bottom, where a higher one shows its own background
    // above them.
    return wxSize(width, height - descent);
}

void FontDiagram_Dll::OnSize(wxSizeEvent& event) {
    // Only fit mode depends on the client size; Skip lets the panel's own size handling lay out
    // the sizer.
    if (fitMode_) {
        updateDiagram();
    }
    event.Skip();
}

void FontDiagram_Dll::OnContextMenu(wxContextMenuEvent& event) {
    // With no game or a game naming no font, the right click is swallowed and no menu appears.
    if (!hasDiagramFont(gameCore_)) {
        return;
    }
    // Events already carrying the panel's id, including the one sent below, go on up; this keeps
    // the re-sent event from looping.
    if (event.GetId() == GetId()) {
        event.Skip();
        return;
    }
    // A click on a line label: the parent hears of it under the panel's id.
    wxContextMenuEvent own(wxEVT_CONTEXT_MENU, GetId(), event.GetPosition());
    own.SetEventObject(this);
    // ProcessEvent re-enters OnContextMenu with the panel's id, where the check above skips it on
    // to the parent.
    GetEventHandler()->ProcessEvent(own);
}

}  // namespace zanthmerlow::wxtools
