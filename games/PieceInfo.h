#pragma once

#include <string>

namespace zanthmerlow::games {

// Sensor code of a piece that the board cannot report.
inline constexpr int NO_SENSOR_CODE = -99;
// Alias of a piece that stands for itself (for both widths of piece masks; 0 names a piece).
inline constexpr int NO_ALIAS = 112;

// One kind of thing that can stand on a square of a game: a piece of a player, the empty
// square, a result piece, or a combined entry such as "Unknown". T is the piece-mask type of the
// game; the id has one bit per kind of piece, or several for a combined entry.
template <typename T>
class PieceInfo {
public:
    PieceInfo() = default;
    // sensorCode NO_SENSOR_CODE: no physical piece; alias NO_ALIAS: no alias.
    PieceInfo(T id, int color, char displayChar, std::string name, int sensorCode, T alias,
              bool pawn, bool uppercase, char16_t lightGlyph, char16_t darkGlyph, bool crown);
    PieceInfo(const PieceInfo&) = default;
    PieceInfo& operator=(const PieceInfo&) = default;
    virtual ~PieceInfo() = default;

    T getId() const { return id_; }
    int getColor() const { return color_; }
    char getDisplayChar() const { return displayChar_; }
    const std::string& getName() const { return name_; }
    int getSensorCode() const { return sensorCode_; }
    // A piece with a sensor code is a physical piece: it can be read from a scan or a text.
    bool hasSensorCode() const { return hasSensorCode_; }
    T getAlias() const { return alias_; }
    bool hasAlias() const { return alias_ != static_cast<T>(NO_ALIAS); }
    bool isPawn() const { return pawn_; }
    bool isUppercase() const { return uppercase_; }
    char16_t getLightGlyph() const { return lightGlyph_; }
    char16_t getDarkGlyph() const { return darkGlyph_; }
    bool isCrown() const { return crown_; }

    std::string toString() const;

private:
    T id_ = 0;
    int color_ = 7;
    char displayChar_ = ' ';
    std::string name_;
    int sensorCode_ = 0;
    bool hasSensorCode_ = false;
    T alias_ = static_cast<T>(NO_ALIAS);
    bool pawn_ = false;
    bool uppercase_ = false;
    char16_t lightGlyph_ = u' ';
    char16_t darkGlyph_ = u' ';
    bool crown_ = false;
};

extern template class PieceInfo<unsigned char>;
extern template class PieceInfo<unsigned short>;

}  // namespace zanthmerlow::games
