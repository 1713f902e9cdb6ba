#pragma once

#include <functional>
#include <string>

// Splits a move text into the words that speak it, each the base name of one sound file:
// piece names, "Afrom" to "Hfrom" for files, "<n>from" and "<n>to" for numbers (composed from
// tens and units above 20, units first in Dutch), "Takes", "Promotesto", "Check",
// "Checkmate", "O-O", "O-O-O", three times "Error" for a takeback and "Beep" for a number it
// cannot say. Only these words (and the empty one of an unknown piece letter) come out, so a
// word never names a path.
// A value used on one thread (the hub's).
class SanSpeller {
public:
    // Receives each word as soon as it is found; an exception it throws ends the walk.
    using WordSink = std::function<void(const std::string& word)>;

    SanSpeller(std::string soundLanguage, WordSink sink);

    // Raises ArgumentException at a character it cannot speak, after the words before it.
    void parseAndQueueSan(const std::string& text) const;

private:
    // Speaks the character at `index` and returns the index after what it used.
    std::size_t speakAt(const std::string& text, std::size_t index) const;
    std::size_t speakNumber(const std::string& text, std::size_t index) const;
    void speakSymbol(const std::string& text, char c) const;
    void addNumber(int number, bool fromStyle) const;
    void addNumberItem(int number, bool fromStyle) const;
    void addPieceChar(char c) const;

    std::string soundLanguage_;
    WordSink sink_;
};
