// The icons that the plug-in and the tester compile in decode to pictures of their sizes.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include "Icons/MerlowConnect_48.xpm"
#include "Icons/MerlowPlugin_48.xpm"
#include "Icons/MerlowPlugin_Connected_16.xpm"
#include "Icons/MerlowPlugin_Disconnected_16.xpm"
#include "support/GuiSession.h"

namespace {

using IconsTest = zanthmerlow::testsupport::GuiTest;

TEST_F(IconsTest, DecodeToTheirSizes) {
    const std::pair<const char* const*, int> icons[] = {
        {MerlowPlugin_48_xpm, 48},
        {MerlowConnect_48_xpm, 48},
        {MerlowPlugin_Connected_16_xpm, 16},
        {MerlowPlugin_Disconnected_16_xpm, 16},
    };
    for (const auto& [xpm, size] : icons) {
        const wxBitmap bitmap(xpm);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(bitmap.GetSize(), wxSize(size, size));
    }
}

// The tray icons are one picture whose mark tells the link state: green up, red down.
TEST_F(IconsTest, TrayIconsDifferOnlyInTheMark) {
    const wxImage up = wxBitmap(MerlowPlugin_Connected_16_xpm).ConvertToImage();
    const wxImage down = wxBitmap(MerlowPlugin_Disconnected_16_xpm).ConvertToImage();
    const int markX = 12;
    const int markY = 12;
    EXPECT_GT(up.GetGreen(markX, markY), up.GetRed(markX, markY));
    EXPECT_GT(down.GetRed(markX, markY), down.GetGreen(markX, markY));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(up.GetRed(x, y), down.GetRed(x, y)) << x << "," << y;
        }
    }
}

}  // namespace
