#pragma once

#include <optional>
#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

class wxConfigBase;

// Typed reads and writes of single keys of a settings store, in the encodings the settings
// use: numbers as 32-bit ints, flags as 1 or 0, durations as whole milliseconds and texts as
// UTF-8. A text that is not UTF-8 is written as Latin-1, and so is read back as UTF-8; any other
// text is written and read as it stands. A read that finds no usable value gives the default.
// Threading: as the store; one thread at a time.
namespace zanthmerlow::base {

// The stored number, when the key holds one that fits an int.
std::optional<int> readStoredInt(const wxConfigBase& config, const std::string& key);
int readConfigInt(const wxConfigBase& config, const std::string& key, int defaultValue);
// A stored number outside min..max gives the default and a log record.
int readConfigIntInRange(const wxConfigBase& config, const std::string& key, int defaultValue,
                         int min, int max);
// A stored number outside min..max gives the nearer bound, also beyond any integer's range.
int readConfigIntClamped(const wxConfigBase& config, const std::string& key, int defaultValue,
                         int min, int max);
bool readConfigBool(const wxConfigBase& config, const std::string& key, bool defaultValue);
std::string readConfigText(const wxConfigBase& config, const std::string& key,
                           const std::string& defaultValue);
// The clock's texts hold one byte per character: each byte is one Latin-1 character in the
// store, and comes back byte for byte.
std::string readConfigLatin1Text(const wxConfigBase& config, const std::string& key,
                                 const std::string& defaultValue);
boost::posix_time::time_duration readConfigDuration(const wxConfigBase& config,
                                                    const std::string& key,
                                                    boost::posix_time::time_duration defaultValue);

void writeConfigInt(wxConfigBase& config, const std::string& key, int value);
void writeConfigBool(wxConfigBase& config, const std::string& key, bool value);
void writeConfigText(wxConfigBase& config, const std::string& key, const std::string& value);
void writeConfigLatin1Text(wxConfigBase& config, const std::string& key, const std::string& value);
// Whole milliseconds, truncated toward zero.
void writeConfigDuration(wxConfigBase& config, const std::string& key,
                         boost::posix_time::time_duration value);

// Writes the store's changes out now; `what` names them in the log record of a failure, which
// nobody would hear of otherwise.
void flushConfig(wxConfigBase& config, const std::string& what);

}  // namespace zanthmerlow::base
