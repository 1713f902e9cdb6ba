/*
 * Defines the piece descriptor's constructor and its one-line text form. Helper overloads chosen
 * by T print an 8-bit id as a quoted character when it is printable ASCII, and a 16-bit id always
 * as a number.
 */
#include "games/PieceInfo.h"

#include <cstdint>
#include <utility>

#include "base/Debug.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::games {

namespace {

// 8-bit ids and aliases are written as characters; Id only when printable.
std::string idText(unsigned char id) {
    // For example, id 65 prints as 'A' and id 8 prints as 8.
    if (id >= 32 && id <= 126) {
        return "'" + std::string(1, static_cast<char>(id)) + "'";
    }
    return std::to_string(id);
}

std::string idText(unsigned short id) {
    return std::to_string(id);
}

// An 8-bit alias is always printed as its raw character, whether or not it is printable.
std::string aliasText(unsigned char alias) {
    return std::string(1, static_cast<char>(alias));
}

std::string aliasText(unsigned short alias) {
    return std::to_string(alias);
}

const char* boolText(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// The sensor code is narrowed to a signed byte before it is stored, so 200 becomes -56. The
// has-code flag is taken from the unnarrowed value, so only exactly NO_SENSOR_CODE means no code.
template <typename T>
PieceInfo<T>::PieceInfo(T id, int color, char displayChar, std::string name, int sensorCode,
                        T alias, bool pawn, bool uppercase, char16_t lightGlyph, char16_t darkGlyph,
                        bool crown)
    : id_(id),
      color_(color),
      displayChar_(displayChar),
      name_(std::move(name)),
      sensorCode_(static_cast<std::int8_t>(sensorCode)),
      hasSensorCode_(sensorCode != NO_SENSOR_CODE),
      alias_(alias),
      pawn_(pawn),
      uppercase_(uppercase),
      lightGlyph_(lightGlyph),
      darkGlyph_(darkGlyph),
      crown_(crown) {
    if (base::Debug::getLevel() >= 6) {
        base::SimpleLog::writeAlways(
            base::LogMessage("PieceInfo created", 67, "PieceInfo", 10, "Constructor"));
    }
}

template <typename T>
std::string PieceInfo<T>::toString() const {
    std::string text = name_;
    text += " Id=" + idText(id_);
    text += " DisplayChar='" + std::string(1, displayChar_) + "'";
    // A missing sensor code or alias prints as N/A. Colour, glyphs and the crown flag are not part
    // of this text.
    text += " SensorCode=" + (hasSensorCode_ ? std::to_string(sensorCode_) : "N/A");
    text += " Alias=" + (hasAlias() ? aliasText(alias_) : "N/A");
    text += std::string(" Pawn=") + boolText(pawn_);
    text += std::string(" Uppercase=") + boolText(uppercase_);
    return text;
}

template class PieceInfo<unsigned char>;
template class PieceInfo<unsigned short>;

}  // namespace zanthmerlow::games
