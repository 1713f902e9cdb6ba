#pragma once

#include <optional>
#include <string>
#include <vector>

#include <wx/font.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
// After the native label, which it would otherwise keep out.
#include <wx/generic/stattextg.h>

#include "base/FontDiagramSettings.h"
#include "base/GameCoreRefHandle.h"
#include "base/PositionValHandle.h"
#include "wxtools/SymbolDiagram.h"

namespace zanthmerlow::wxtools {

// Shows a position as a text diagram in the game's diagram font, one mark-up label per line.
// A font of pixel height FIT_HEIGHT is fitted to the panel on every resize. Where the named
// font is not installed, the pieces show as Unicode symbols on coloured squares instead, the
// lines as high as the symbols' backgrounds so that the rows join.
// Every update touches only what changed: the font is fitted once per size, row count or font,
// a label gets new mark-up only when its line changed, and the labels are laid out again only
// when their font changed.
// Right clicks on the diagram reach the parent as one context-menu event with the panel's id,
// and only while the shown game names a diagram font.
// Threading: only the thread that owns the window.
class FontDiagram_Dll : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(FontDiagram_Dll);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int FIT_HEIGHT = 1000;

    FontDiagram_Dll();
    FontDiagram_Dll(wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void setDiagramFont(wxFont font);
    // A null position empties the diagram.
    void showPosition(base::PositionValHandle position, base::FontDiagramSettings settings);
    // Marks the squares that differ from the reference when both are of one game.
    void showPositionChanges(base::PositionValHandle position, base::PositionValHandle reference,
                             base::FontDiagramSettings settings);
    // The goal (not null) marked against the scan and the key, each of which may be null.
    void showGoal(base::PositionValHandle goal, base::PositionValHandle scan,
                  base::PositionValHandle key, base::FontDiagramSettings settings);

    // The font of one line of a diagram with this many rows and columns.
    wxFont fitFont(int rows, int columns) const;
    // The lines of a diagram text, split at every line feed; a last empty line is dropped.
    static std::vector<std::string> splitLines(const std::string& text);
    // Whether the game names a diagram font.
    static bool hasDiagramFont(const base::GameCoreRefHandle& core);
    // Whether the pieces show as Unicode symbols, the diagram font being missing.
    bool showsSymbols() const;
    const std::vector<wxGenericStaticText*>& getLineTexts() const { return lineTexts_; }
    // The diagram shown, in the diagram font's characters with its colour mark-up.
    const std::string& getDiagramText() const { return diagramText_; }

private:
    void Init();
    void takeFont(wxFont font);
    void CreateControls();
    void OnSize(wxSizeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    // Takes a diagram of the position's game and redraws.
    void setDiagram(std::string text, const base::PositionValHandle& position,
                    base::FontDiagramSettings settings);
    void updateDiagram();
    void rebuildLines(std::size_t count);
    // Fits the lines' font to the row count, the client size and the face in use; true when it
    // changed.
    bool refitLineFont(int rows, bool symbols);
    // The fit's pixel height for the client size.
    int fitHeight(int rows, int columns) const;
    // font_ at this pixel height in this face.
    wxFont pixelFont(int height, const wxString& face) const;
    // The fitted font in the symbols' face, scaled in fit mode so that the symbol lines fill
    // the client area.
    wxFont symbolFont(int rows);
    // The width of a symbol line of `columns` squares in this font, and the height at which
    // its squares' backgrounds cover it whole.
    wxSize symbolLineSize(const wxFont& font, int columns);

    // What the lines' font was fitted to.
    struct FitKey {
        wxSize client;
        int rows = -1;
        bool symbols = false;
        bool operator==(const FitKey& other) const {
            return client == other.client && rows == other.rows && symbols == other.symbols;
        }
    };

    wxFont font_;
    // Whether font_ asks for fitting, and whether its face is missing; set with font_.
    bool fitMode_ = false;
    bool missingFace_ = true;
    // The lines' font, what it was fitted to (no rows: not fitted since font_ changed) and the
    // labels' minimum height in it (-1: their own).
    wxFont lineFont_;
    FitKey lineFit_;
    int lineHeight_ = -1;
    // The mark-up each label shows.
    std::vector<wxString> lineMarkup_;
    std::string diagramText_;
    std::vector<wxGenericStaticText*> lineTexts_;
    wxBoxSizer* sizer_ = nullptr;
    // The game of the shown diagram and its symbol form; empty while nothing is shown.
    base::GameCoreRefHandle gameCore_;
    std::optional<SymbolDiagram> symbols_;
};

}  // namespace zanthmerlow::wxtools
