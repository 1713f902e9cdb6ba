/*
 * Models the sureness of a reconstructed move as a small value type over four ints. The named
 * constants are the intended instances, and operator< orders them by value.
 */
#pragma once

namespace zanthmerlow::base {

// How sure the move reconstruction is of a move; ordered from most to least sure.
class Classification {
    static constexpr int ACCEPTED = 0;
    static constexpr int DUBIOUS = 1;
    static constexpr int REJECTED = 2;
    static constexpr int UNDETERMINED = 3;

public:
    static const Classification Accepted;
    static const Classification Dubious;
    static const Classification Rejected;
    static const Classification Undetermined;

    // Any int is accepted here, but toChar can turn only 0 to 3 into a letter.
    constexpr explicit Classification(int value) : value_(value) {}

    int getValue() const { return value_; }
    char toChar() const;

    bool operator==(const Classification& other) const { return value_ == other.value_; }
    bool operator!=(const Classification& other) const { return value_ != other.value_; }
    bool operator<(const Classification& other) const { return value_ < other.value_; }

private:
    int value_;
};

// Defined outside the class because a class is incomplete inside its own body and cannot hold
// constexpr instances of itself there.
inline constexpr Classification Classification::Accepted{Classification::ACCEPTED};
inline constexpr Classification Classification::Dubious{Classification::DUBIOUS};
inline constexpr Classification Classification::Rejected{Classification::REJECTED};
inline constexpr Classification Classification::Undetermined{Classification::UNDETERMINED};

}  // namespace zanthmerlow::base
