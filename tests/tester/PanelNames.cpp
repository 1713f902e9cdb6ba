// This test program registers the shared panels as the tester does.
#include "wxtools/SharedPanelNames.h"

ZM_REGISTER_SHARED_PANELS("FontDiagram", "AboutPanel", "LogTab")
