// Saves a picture of the board page (chess and international draughts, a goal shown), the
// connection page over a simulated board, and the clock, sound and game pages.
// "zm_page_screens [folder]"; see ShotsApp.h.
#include "tools/screens/PluginPages.h"
#include "tools/screens/ShotsApp.h"
#include "wxtools/SharedPanelNames.h"

ZM_REGISTER_SHARED_PANELS("FontDiagram_Dll", "AboutPanel_Plugin", "LogTab_Plugin")

namespace {

class PageScreensApp : public ShotsApp {
public:
    PageScreensApp() : ShotsApp(pluginPageShots()) {}
};

}  // namespace

wxIMPLEMENT_APP(PageScreensApp);
