/*
 * Builds, parses, orders and prints serial port descriptors. An empty port name turns into the
 * STOP descriptor, which isStop recognises by name. Ordering sorts COM ports by their number and
 * every other pair by plain text, logging that fallback.
 */
#include "boardlink/values/PortDescriptor.h"

#include <algorithm>
#include <cctype>

#include <boost/format.hpp>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::tolven {

namespace {

const std::string kComPrefix = "COM";

// Needs at least one digit after COM, and nothing but digits, so "COM" alone and "COM1a" fail.
bool isComPort(const std::string& port) {
    if (port.size() <= kComPrefix.size() || port.compare(0, kComPrefix.size(), kComPrefix) != 0) {
        return false;
    }
    return std::all_of(port.begin() + kComPrefix.size(), port.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Compares the numbers after "COM" as integers of any length.
bool comNumberLess(const std::string& left, const std::string& right) {
    // Leading zeros are dropped, then the shorter number is the smaller. COM9 sorts before COM10,
    // and COM007 sorts equal to COM7.
    auto digits = [](const std::string& port) {
        const std::string number = port.substr(kComPrefix.size());
        const std::size_t first = number.find_first_not_of('0');
        return first == std::string::npos ? std::string() : number.substr(first);
    };
    const std::string a = digits(left);
    const std::string b = digits(right);
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    return a < b;
}

}  // namespace

const PortDescriptor PortDescriptor::STOP("STOP", "", 1);

PortDescriptor::PortDescriptor(const std::string& port, const std::string& description,
                               int driverType)
    : port_(port), description_(description), driverType_(driverType) {
    // An empty port makes a STOP descriptor whatever description and driver type were passed, so
    // the result equals STOP.
    if (port_.empty()) {
        port_ = "STOP";
        description_.clear();
        driverType_ = 1;
    }
}

PortDescriptor PortDescriptor::fromString(const std::string& text, int driverType) {
    // Splits at the first blank only, so the description may contain blanks. For ports without
    // blanks this reverses toString, but driverType comes from the argument.
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos) {
        return PortDescriptor(text, "", driverType);
    }
    return PortDescriptor(text.substr(0, blank), text.substr(blank + 1), driverType);
}

bool PortDescriptor::isStop() const {
    return port_ == "STOP";
}

bool PortDescriptor::operator==(const PortDescriptor& other) const {
    return port_ == other.port_ && description_ == other.description_ &&
           driverType_ == other.driverType_;
}

bool PortDescriptor::operator<(const PortDescriptor& other) const {
    if (isComPort(port_) && isComPort(other.port_)) {
        return comNumberLess(port_, other.port_);
    }
    // The fallback is logged. A COM port paired with any other name is compared as text.
    base::SimpleLog::writeLevel5(
        base::LogMessage((boost::format("PortDescriptor::operator< : not a COM* match: %1% %2%") %
                          port_ % other.port_)
                             .str(),
                         141, "PortDescriptor::operator<", 34, "No match"));
    return port_ < other.port_;
}

std::string PortDescriptor::toString() const {
    if (description_.empty()) {
        return port_;
    }
    return port_ + " " + description_;
}

}  // namespace zanthmerlow::tolven
