#include "plugin/common/PluginConstants.h"

#include "BuildDate.h"

namespace plugin_constants {

// Defined once, so that every part of the plug-in names the same day.
const char* const kBuildDate = ZM_BUILD_DATE;

}  // namespace plugin_constants
