#pragma once

#include <wx/panel.h>

#include "wxtools/AboutPanel_Plugin.h"
#include "wxtools/FontDiagram_Dll.h"
#include "wxtools/LogTab_Plugin.h"

// The plug-in and the tester put the shared panels into one process and one toolkit class table,
// so each program registers them under names of its own. Exactly one source file of every
// program that uses the panels expands ZM_REGISTER_SHARED_PANELS once, at file scope:
//   plug-in: ZM_REGISTER_SHARED_PANELS("FontDiagram_Dll", "AboutPanel_Plugin", "LogTab_Plugin")
//   tester:  ZM_REGISTER_SHARED_PANELS("FontDiagram", "AboutPanel", "LogTab")
#define ZM_REGISTER_SHARED_PANEL(cls, className)             \
    wxClassInfo zanthmerlow::wxtools::cls::ms_classInfo(     \
        wxT(className), &wxPanel::ms_classInfo, nullptr,     \
        static_cast<int>(sizeof(zanthmerlow::wxtools::cls)), \
        zanthmerlow::wxtools::cls::wxCreateObject);

#define ZM_REGISTER_SHARED_PANELS(diagramName, aboutName, logName) \
    ZM_REGISTER_SHARED_PANEL(FontDiagram_Dll, diagramName)         \
    ZM_REGISTER_SHARED_PANEL(AboutPanel_Plugin, aboutName)         \
    ZM_REGISTER_SHARED_PANEL(LogTab_Plugin, logName)
