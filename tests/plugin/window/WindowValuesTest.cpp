/*
 * Checks two parts of window persistence. The first is frameStyleFor, which rewrites a frame style
 * from the stay-on-top and resizeable options. The second is a save and reload of WindowValues
 * through a wxFileConfig file. In the style cases, wxSTAY_ON_TOP follows its option. A
 * non-resizeable window trades wxRESIZE_BORDER for wxFRAME_TOOL_WINDOW, and a resizeable one drops
 * the tool-window flag again. The storage test first loads before anything is written, then saves
 * and reloads through fresh config objects so the values must come from the file.
 */
#include "plugin/window/WindowValues.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/frame.h>

#include "support/TempDirectory.h"

namespace {

TEST(WindowValuesTest, FrameStyleFollowsTheTwoWindowOptions) {
    // Flags shared by every case; only stay-on-top, resize border and tool window vary between
    // them.
    const long base = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU;
    struct Case {
        long style;
        bool stayOnTop;
        bool resizeable;
        long expected;
    };
    const Case cases[] = {
        {base | wxSTAY_ON_TOP | wxRESIZE_BORDER, true, true,
         base | wxSTAY_ON_TOP | wxRESIZE_BORDER},
        {base | wxSTAY_ON_TOP | wxRESIZE_BORDER, false, true, base | wxRESIZE_BORDER},
        {base | wxSTAY_ON_TOP | wxRESIZE_BORDER, true, false,
         base | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW},
        {base | wxFRAME_TOOL_WINDOW, false, true, base | wxRESIZE_BORDER},
    };
    for (const Case& c : cases) {
        // The two options are streamed as 1 or 0, so a failure is labelled, for example, "10" for
        // stay-on-top without resizing.
        EXPECT_EQ(frameStyleFor(c.style, c.stayOnTop, c.resizeable), c.expected)
            << c.stayOnTop << c.resizeable;
    }
}

TEST(WindowValuesTest, StoredValuesComeBackAndMissingOnesKeepTheDefaults) {
    zanthmerlow::testsupport::TempDirectory folder;
    const wxString file = (folder.path() / "window.conf").string();
    WindowValues defaults;
    defaults.x = 17;
    defaults.y = 23;
    {
        // Nothing is stored yet, so every value is a fallback; x and y at 17 and 23 show that the
        // passed defaults are used.
        wxFileConfig empty("t", "t", file, wxString(), wxCONFIG_USE_LOCAL_FILE);
        const WindowValues loaded = loadWindowValues(empty, defaults);
        EXPECT_EQ(loaded.width, 500);
        EXPECT_EQ(loaded.height, 400);
        EXPECT_EQ(loaded.x, 17);
        EXPECT_EQ(loaded.y, 23);
        EXPECT_EQ(loaded.fontSize, 1000);
    }
    WindowValues stored;
    stored.width = 640;
    stored.height = 480;
    // A negative x and a far-off y check that stored positions come back as written, not clamped
    // to a screen.
    stored.x = -3000;
    stored.y = 9000;
    stored.notebookSelection = 9;
    stored.fontSize = 24;
    stored.borderWidth = 2;
    {
        // Scoped so this config is destroyed, and writes its file, before the reload below reads
        // it.
        wxFileConfig config("t", "t", file, wxString(), wxCONFIG_USE_LOCAL_FILE);
        saveWindowValues(config, stored);
    }
    wxFileConfig config("t", "t", file, wxString(), wxCONFIG_USE_LOCAL_FILE);
    const WindowValues loaded = loadWindowValues(config, defaults);
    EXPECT_EQ(loaded.width, 640);
    EXPECT_EQ(loaded.height, 480);
    EXPECT_EQ(loaded.x, -3000);
    EXPECT_EQ(loaded.y, 9000);
    EXPECT_EQ(loaded.notebookSelection, 9);
    EXPECT_EQ(loaded.fontSize, 24);
    EXPECT_EQ(loaded.borderWidth, 2);
}

}  // namespace
