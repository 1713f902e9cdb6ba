#pragma once

#include <wx/config.h>

#include "base/GameCoreRefHandle.h"
#include "wxtools/PlaceholderPage.h"

namespace zanthmerlow::wxtools {

// Holds the "Game" page's place in the plug-in window until the game choice is built; it keeps
// the calls the window and the hub make.
class GameChoicePanel_Plugin : public PlaceholderPage {
public:
    static constexpr int ID_PANEL = 10007;

    explicit GameChoicePanel_Plugin(wxWindow* parent)
        : PlaceholderPage(parent, ID_PANEL, _("The game choice comes here.")) {}

    void loadSettings(const wxConfigBase&) {}
    void saveSettings(wxConfigBase&) {}
    void setGameCore(base::GameCoreRefHandle core) { gameCore_ = core; }

private:
    base::GameCoreRefHandle gameCore_;
};

}  // namespace zanthmerlow::wxtools
