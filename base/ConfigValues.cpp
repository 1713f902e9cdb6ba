/*
 * Implements typed reads and writes over a wxConfigBase. Every key and text passes through toWx,
 * which takes UTF-8 and falls back to Latin-1. Numbers are read as long and checked against the
 * int range in readStoredInt, which the int, range and duration reads build on. A value outside an
 * allowed range is logged at level 1 and the default is returned; the clamped read is the
 * exception, since it parses the stored text itself.
 */
#include "base/ConfigValues.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include <wx/config.h>
#include <boost/format.hpp>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::base {

namespace {

bool isUtf8(const std::string& text) {
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so a non-empty result
    // proves the text valid. Empty input counts as UTF-8 as it stands.
    return text.empty() || !wxString::FromUTF8(text.data(), text.size()).empty();
}

// Texts are UTF-8; one that is not has each byte taken as one Latin-1 character, so that
// nothing is lost.
wxString toWx(const std::string& text) {
    return isUtf8(text) ? wxString::FromUTF8(text.data(), text.size())
                        : wxString::From8BitData(text.data(), text.size());
}

std::string fromWx(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // The length is passed so that the text is not cut at an embedded zero byte.
    return std::string(utf8.data(), utf8.length());
}

// Byte for byte, one Latin-1 character each.
wxString latin1ToWx(const std::string& text) {
    return wxString::From8BitData(text.data(), text.size());
}

std::string latin1FromWx(const wxString& text) {
    const wxCharBuffer bytes = text.To8BitData();
    return std::string(bytes.data(), bytes.length());
}

void logOutOfRange(const std::string& key, long value, const std::string& range) {
    SimpleLog::writeLevel1(LogMessage(
        (boost::format("Stored value %1% of %2% is outside %3%; its default is used instead.") %
         value % key % range)
            .str(),
        296, "ConfigValues::readConfigInt", 23, "Fail"));
}

}  // namespace

std::optional<int> readStoredInt(const wxConfigBase& config, const std::string& key) {
    long value = 0;
    if (!config.Read(toWx(key), &value)) {
        return std::nullopt;
    }
    // long may be wider than int. Where it is, a stored 3000000000 is logged here and treated as
    // absent.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        logOutOfRange(key, value, "the 32-bit range");
        return std::nullopt;
    }
    return int(value);
}

int readConfigInt(const wxConfigBase& config, const std::string& key, int defaultValue) {
    return readStoredInt(config, key).value_or(defaultValue);
}

int readConfigIntInRange(const wxConfigBase& config, const std::string& key, int defaultValue,
                         int min, int max) {
    const std::optional<int> value = readStoredInt(config, key);
    if (!value) {
        return defaultValue;
    }
    // For example, 12 with min 0 and max 10 is logged as outside "0 to 10" and gives the default.
    if (*value < min || *value > max) {
        logOutOfRange(key, *value, (boost::format("%1% to %2%") % min % max).str());
        return defaultValue;
    }
    return *value;
}

int readConfigIntClamped(const wxConfigBase& config, const std::string& key, int defaultValue,
                         int min, int max) {
    wxString stored;
    // Read as text rather than as a number, so that values beyond long's range can still be
    // clamped.
    if (!config.Read(toWx(key), &stored)) {
        return defaultValue;
    }
    const std::string text = fromWx(stored.Strip(wxString::both));
    const char* const end = text.data() + text.size();
    long long value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole trimmed text must parse; a leading '+', a fraction or trailing letters give the
    // default. The empty check is needed because from_chars stops at the end of an empty text,
    // which would let a stored "" fall through to the clamp.
    if (text.empty() || stop != end) {
        return defaultValue;
    }
    // from_chars reports overflow with the whole number consumed, so the sign picks the bound:
    // "-99999999999999999999" gives min.
    if (error == std::errc::result_out_of_range) {
        return text.front() == '-' ? min : max;
    }
    // For example, 500 with min 0 and max 100 gives 100, without a log record.
    return int(std::clamp<long long>(value, min, max));
}

bool readConfigBool(const wxConfigBase& config, const std::string& key, bool defaultValue) {
    // Read as a number: the toolkit's own flag reading takes any number for true and reports
    // the others in its log.
    long value = 0;
    if (!config.Read(toWx(key), &value)) {
        return defaultValue;
    }
    if (value != 0 && value != 1) {
        logOutOfRange(key, value, "0 to 1");
        return defaultValue;
    }
    return value == 1;
}

// The store is told the default, so that it knows which value a reader took.
std::string readConfigText(const wxConfigBase& config, const std::string& key,
                           const std::string& defaultValue) {
    wxString value;
    // On a missing key the default is returned as given, not after a trip through wxString, so
    // default bytes that are not UTF-8 come back unchanged.
    return config.Read(toWx(key), &value, toWx(defaultValue)) ? fromWx(value) : defaultValue;
}

std::string readConfigLatin1Text(const wxConfigBase& config, const std::string& key,
                                 const std::string& defaultValue) {
    wxString value;
    return config.Read(toWx(key), &value, latin1ToWx(defaultValue)) ? latin1FromWx(value)
                                                                    : defaultValue;
}

boost::posix_time::time_duration readConfigDuration(const wxConfigBase& config,
                                                    const std::string& key,
                                                    boost::posix_time::time_duration defaultValue) {
    const std::optional<int> milliseconds = readStoredInt(config, key);
    // The stored milliseconds must fit an int, about 24.8 days either way; a missing or larger
    // value gives the default.
    return milliseconds ? boost::posix_time::milliseconds(*milliseconds) : defaultValue;
}

void writeConfigInt(wxConfigBase& config, const std::string& key, int value) {
    config.Write(toWx(key), long(value));
}

void writeConfigBool(wxConfigBase& config, const std::string& key, bool value) {
    config.Write(toWx(key), value);
}

void writeConfigText(wxConfigBase& config, const std::string& key, const std::string& value) {
    config.Write(toWx(key), toWx(value));
}

void writeConfigLatin1Text(wxConfigBase& config, const std::string& key, const std::string& value) {
    config.Write(toWx(key), latin1ToWx(value));
}

void writeConfigDuration(wxConfigBase& config, const std::string& key,
                         boost::posix_time::time_duration value) {
    // For example, 1.9 ms is stored as 1 and -1.5 ms as -1.
    writeConfigInt(config, key, int(value.total_microseconds() / 1000));
}

void flushConfig(wxConfigBase& config, const std::string& what) {
    if (!config.Flush()) {
        // Logged through writeAlways, not writeLevel1 as the read failures are.
        SimpleLog::writeAlways(
            LogMessage(what + " could not be saved: the settings store cannot be written.", 296,
                       "ConfigValues::flushConfig", 23, "Fail"));
    }
}

}  // namespace zanthmerlow::base
