#pragma once

class wxConfigBase;

// The window's own values in the settings store: its geometry, the selected page and the board
// page's diagram options.
struct WindowValues {
    int width = 500;
    int height = 400;
    int x = 0;
    int y = 0;
    int notebookSelection = 0;
    int fontSize = 1000;
    int borderWidth = 0;
};

// Missing keys keep the value of `defaults`.
WindowValues loadWindowValues(const wxConfigBase& config, const WindowValues& defaults);
void saveWindowValues(wxConfigBase& config, const WindowValues& values);

// The frame style for the Extra page's two window options: stay on top or not, and a resizable
// border or a fixed tool-window frame.
long frameStyleFor(long style, bool stayOnTop, bool resizeableBorder);
