// The program MerlowConnect: its application object and the tester's names of the shared panels.
#include "tester/RemoteApp.h"
#include "wxtools/SharedPanelNames.h"

ZM_REGISTER_SHARED_PANELS("FontDiagram", "AboutPanel", "LogTab")

wxIMPLEMENT_APP(RemoteApp);
