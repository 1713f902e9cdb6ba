#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/MxnLayout.h"

namespace zanthmerlow::base {

class MxnSensorBoard;

// A raw scan of a sensor board, whatever its shape.
class SensorBoard {
public:
    virtual ~SensorBoard() = default;

    virtual bool isMxnSensorBoard() const = 0;
    virtual const MxnSensorBoard& toMxnSensorBoard() const = 0;
    virtual std::string toScanFen() const = 0;
    virtual std::string toDiagram() const = 0;
};

// One scan of a rectangular sensor board: a code per square as the board reports it.
// Codes: -3 occupied but not identified, -2 not yet known, -1 not scanned, 0 empty, 1 to 15 a
// piece of the game's piece set. Column x is file x from the left; row 0 of a column is the top
// row as the board lies. Square (x, y) is white when x + y is even.
// A value without a lock: threads exchange copies.
class MxnSensorBoard : public SensorBoard {
public:
    using Code = std::int8_t;
    using Column = std::vector<Code>;

    static constexpr Code NONEMPTY = -3;
    static constexpr Code UNKNOWN = -2;
    static constexpr Code NOT_SCANNED = -1;
    static constexpr Code EMPTY = 0;

    MxnSensorBoard() = default;
    explicit MxnSensorBoard(const MxnLayout& layout);
    // data holds the codes of the scanned squares, rows from the top, each row from the left;
    // scannedColor is 4 (white squares), 2 (black squares) or 6 (all squares).
    MxnSensorBoard(const MxnLayout& layout, const std::vector<Code>& data, int scannedColor);

    bool isMxnSensorBoard() const override { return true; }
    const MxnSensorBoard& toMxnSensorBoard() const override { return *this; }
    std::string toScanFen() const override;
    std::string toDiagram() const override;

    MxnLayout getLayout() const;
    int getScannedColor() const { return scannedColor_; }
    // Whether the square's colour is one of the scanned colours.
    bool isScanned(int x, int y) const;
    const Column& operator[](int x) const;
    bool operator==(const MxnSensorBoard& other) const;
    bool operator!=(const MxnSensorBoard& other) const { return !(*this == other); }
    int countUnknownFields() const;
    bool isWithoutUnknownFields() const { return countUnknownFields() == 0; }

    // location is y * width + x.
    void updateField(int location, int code);
    void clearKnownFields();
    void setCenterFourRowsToEmpty();
    void setCenterTwoRowsToEmpty();
    void setToBeginPosition();
    void setToBeginPositionRotated();
    void restrictScannedColor(int color);
    MxnSensorBoard crop(int x0, int y0, int w, int h) const;

private:
    void setRow(int y, const std::vector<Code>& codes);
    void fillRow(int y, Code code, bool scannedOnly);
    void setChessBeginPosition(bool rotated);
    void setDraughtsBeginPosition(bool rotated);

    int width_ = 0;
    int height_ = 0;
    std::vector<Column> columns_;
    int scannedColor_ = 6;
};

}  // namespace zanthmerlow::base
