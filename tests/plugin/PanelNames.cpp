// This test program registers the shared panels as the plug-in does.
#include "wxtools/SharedPanelNames.h"

ZM_REGISTER_SHARED_PANELS("FontDiagram_Dll", "AboutPanel_Plugin", "LogTab_Plugin")
