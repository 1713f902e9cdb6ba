#pragma once

// The plug-in's names in the settings store and the texts of its log banner.
namespace plugin_constants {

inline constexpr const char* kApplication = "MerlowPlugin";
inline constexpr const char* kVendor = "Zanth";
inline constexpr const char* kVersionText = "2.0.24_Release";
// The day the plug-in was built ("Dec 15 2026"), taken from the build.
extern const char* const kBuildDate;

}  // namespace plugin_constants
