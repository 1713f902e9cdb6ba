#pragma once

// The plug-in's names in the settings store and the texts of its log banner.
namespace plugin_constants {

inline constexpr const char* kApplication = "MerlowPlugin";
inline constexpr const char* kVendor = "Zanth";
inline constexpr const char* kVersionText = "2.0.24_Release";
inline constexpr const char* kBuildDate = "Jul 28 2014";

}  // namespace plugin_constants
