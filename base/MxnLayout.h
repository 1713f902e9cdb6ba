/*
 * Declares an abstract board shape and its rectangular kind. Callers check isMxnLayout before
 * calling toMxnLayout, since the base conversion throws.
 */
#pragma once

#include <string>

namespace zanthmerlow::base {

class MxnLayout;

// The shape of a board.
class Layout {
public:
    virtual ~Layout() = default;

    // MxnLayout's version returns a new heap copy that the caller must delete.
    virtual Layout* clone() const = 0;
    virtual bool isMxnLayout() const { return false; }
    virtual const MxnLayout& toMxnLayout() const;
    virtual std::string toString() const = 0;
};

// A rectangular board of width columns and height rows.
class MxnLayout : public Layout {
public:
    MxnLayout() = default;
    MxnLayout(int width, int height);

    MxnLayout* clone() const override { return new MxnLayout(*this); }
    bool isMxnLayout() const override { return true; }
    const MxnLayout& toMxnLayout() const override { return *this; }
    std::string toString() const override;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Compares only the two sizes.
    bool operator==(const MxnLayout& other) const {
        return width_ == other.width_ && height_ == other.height_;
    }
    bool operator!=(const MxnLayout& other) const { return !(*this == other); }

private:
    // Both sizes stay zero under the default constructor, giving a 0 x 0 layout.
    int width_ = 0;
    int height_ = 0;
};

}  // namespace zanthmerlow::base
