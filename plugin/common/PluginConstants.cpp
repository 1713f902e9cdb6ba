#include "plugin/common/PluginConstants.h"

namespace plugin_constants {

// Defined once, so that every part of the plug-in names the same day.
const char* const kBuildDate = __DATE__;

}  // namespace plugin_constants
