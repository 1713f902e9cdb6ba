/*
 * Stores the window's geometry, selected page and diagram options in a wxConfigBase under fixed
 * keys, and works out the frame style for the two window options. Loading takes each value from
 * its key, or from the given defaults where the key is missing. Saving writes all seven keys. The
 * style function is pure: it only changes the bits of the style it is given.
 */
#include "plugin/window/WindowValues.h"

#include <wx/config.h>
#include <wx/frame.h>

namespace {

// wxConfigBase reads integers as long, so the value is read into a long that starts at the
// fallback and is then cast to int.
int readInt(const wxConfigBase& config, const char* key, int fallback) {
    long value = fallback;
    config.Read(key, &value, fallback);
    return static_cast<int>(value);
}

}  // namespace

WindowValues loadWindowValues(const wxConfigBase& config, const WindowValues& defaults) {
    WindowValues values;
    values.width = readInt(config, "WindowWidth", defaults.width);
    values.height = readInt(config, "WindowHeight", defaults.height);
    values.x = readInt(config, "WindowX", defaults.x);
    values.y = readInt(config, "WindowY", defaults.y);
    values.notebookSelection = readInt(config, "NotebookSelection", defaults.notebookSelection);
    values.fontSize = readInt(config, "FontSize", defaults.fontSize);
    values.borderWidth = readInt(config, "BorderWidth", defaults.borderWidth);
    return values;
}

void saveWindowValues(wxConfigBase& config, const WindowValues& values) {
    config.Write("FontSize", static_cast<long>(values.fontSize));
    config.Write("BorderWidth", static_cast<long>(values.borderWidth));
    config.Write("WindowWidth", static_cast<long>(values.width));
    config.Write("WindowHeight", static_cast<long>(values.height));
    config.Write("WindowX", static_cast<long>(values.x));
    config.Write("WindowY", static_cast<long>(values.y));
    config.Write("NotebookSelection", static_cast<long>(values.notebookSelection));
}

// The stay-on-top bit follows stayOnTop. The border option picks exactly one of two frames: a
// resizable border without the tool-window bit, or the tool-window bit without a resizable border.
// For example, stayOnTop true and resizeableBorder false adds wxSTAY_ON_TOP and
// wxFRAME_TOOL_WINDOW and clears wxRESIZE_BORDER. Every other bit passes through unchanged.
long frameStyleFor(long style, bool stayOnTop, bool resizeableBorder) {
    style = stayOnTop ? (style | wxSTAY_ON_TOP) : (style & ~wxSTAY_ON_TOP);
    if (resizeableBorder) {
        return (style | wxRESIZE_BORDER) & ~wxFRAME_TOOL_WINDOW;
    }
    return (style & ~wxRESIZE_BORDER) | wxFRAME_TOOL_WINDOW;
}
