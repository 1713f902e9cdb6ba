/*
 * Walks a move text from left to right and turns each part into the base name of a sound file,
 * which it hands at once to the sink. Castling is tried first, then digits, piece letters, file
 * letters, the capture mark and symbols. speakAt picks the case and returns where the next one
 * starts; speakNumber and addNumber turn one or two digits into number words, and the sound
 * language only decides the order of tens and units. An unknown character raises ArgumentException
 * after the earlier words have already been sent.
 */
#include "plugin/voice/SanSpeller.h"

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"

using zanthmerlow::base::ArgumentException;
using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;

namespace {

constexpr int SENDER_ID = 913;
const char* const SENDER_NAME = "Synthesizer";
const std::string LONG_CASTLING = "O-O-O";
const std::string SHORT_CASTLING = "O-O";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

bool startsAt(const std::string& text, std::size_t index, const std::string& word) {
    return text.compare(index, word.size(), word) == 0;
}

bool digitAfter(const std::string& text, std::size_t index) {
    return text.find_first_of("0123456789", index) != std::string::npos;
}

}  // namespace

SanSpeller::SanSpeller(std::string soundLanguage, WordSink sink)
    : soundLanguage_(std::move(soundLanguage)), sink_(std::move(sink)) {}

void SanSpeller::parseAndQueueSan(const std::string& text) const {
    SimpleLog::writeLevel3(LogMessage(str(boost::format("Move SAN for sound: %1%") % text),
                                      SENDER_ID, SENDER_NAME, 20, "parseAndQueueSan"));
    // The text "Takeback" is not spelled letter by letter: it gives three "Error" words and
    // nothing else.
    if (text == "Takeback") {
        for (int i = 0; i < 3; ++i) {
            sink_("Error");
        }
        return;
    }
    // Each step returns an index at least one past the one it got, so the walk ends.
    for (std::size_t i = 0; i < text.size();) {
        i = speakAt(text, i);
    }
}

std::size_t SanSpeller::speakAt(const std::string& text, std::size_t index) const {
    // The long form is tried first, as "O-O" is its prefix: "O-O-O+" speaks "O-O-O" and then
    // "Check".
    for (const std::string& castling : {LONG_CASTLING, SHORT_CASTLING}) {
        if (startsAt(text, index, castling)) {
            sink_(castling);
            return index + castling.size();
        }
    }
    const char c = text[index];
    if (isDigit(c)) {
        return speakNumber(text, index);
    }
    // At the start any letter, and later any capital, is a piece: "Nf3" gives "Knight", then
    // "Ffrom" for the f and "3to" for the 3.
    if ((index == 0 && (isUpper(c) || isLower(c))) || isUpper(c)) {
        addPieceChar(c);
    } else if (c >= 'a' && c <= 'h') {
        sink_(str(boost::format("%cfrom") % static_cast<char>(c - 'a' + 'A')));
    } else if (c == 'x') {
        sink_("Takes");
    } else if (isLower(c)) {
        throw ArgumentException(
            str(boost::format(
                    "Synthesizer::convertSan : unknown lowercase letter: '%1%' in string: %2%") %
                c % text));
    } else {
        speakSymbol(text, c);
    }
    return index + 1;
}

// One or two digits make the number; it is said from-style when more digits follow.
std::size_t SanSpeller::speakNumber(const std::string& text, std::size_t index) const {
    int number = text[index] - '0';
    std::size_t next = index + 1;
    // Only a second digit is joined: "123" makes 12 and then 3.
    if (next < text.size() && isDigit(text[next])) {
        number = number * 10 + (text[next] - '0');
        ++next;
    }
    // digitAfter searches the whole rest of the text: in "e2-e4" the 2 finds the 4 and becomes
    // "2from", while the 4 becomes "4to".
    addNumber(number, digitAfter(text, next));
    return next;
}

void SanSpeller::speakSymbol(const std::string& text, char c) const {
    switch (c) {
        case '-':
            // A dash between squares is silent.
            return;
        case '=':
            sink_("Promotesto");
            return;
        case '+':
            sink_("Check");
            return;
        case '#':
            sink_("Checkmate");
            return;
        default:
            throw ArgumentException(str(
                boost::format("Synthesizer::convertSan : unknown character: '%1%' in string: %2%") %
                c % text));
    }
}

void SanSpeller::addNumber(int number, bool fromStyle) const {
    SimpleLog::writeLevel4(
        LogMessage(str(boost::format(fromStyle ? "Queueing number %1% (from-style) (in %2%)"
                                               : "Queueing number %1% (to-style) (in %2%)") %
                       number % soundLanguage_),
                   SENDER_ID, SENDER_NAME, 21, "addNumber"));
    // 1 to 20 and the round tens 30, 40 and 50 have sounds of their own; 21 to 49 are composed
    // below, and 0 or anything above 50 becomes "Beep".
    if ((number >= 1 && number <= 20) || number == 30 || number == 40 || number == 50) {
        addNumberItem(number, fromStyle);
    } else if (number >= 21 && number <= 49) {
        const int units = number % 10;
        const int tens = number - units;
        // Dutch says the units first: "tweeëndertig".
        const bool unitsFirst = soundLanguage_ == "Dutch";
        // 32 in to-style gives "30to", "2to", or "2to", "30to" in Dutch.
        addNumberItem(unitsFirst ? units : tens, fromStyle);
        addNumberItem(unitsFirst ? tens : units, fromStyle);
    } else {
        sink_("Beep");
    }
}

void SanSpeller::addNumberItem(int number, bool fromStyle) const {
    sink_(str(boost::format(fromStyle ? "%1%from" : "%1%to") % number));
}

void SanSpeller::addPieceChar(char c) const {
    switch (c) {
        case 'B':
        case 'b':
            sink_("Bishop");
            return;
        case 'K':
        case 'k':
            sink_("King");
            return;
        case 'N':
        case 'n':
            sink_("Knight");
            return;
        case 'P':
        case 'p':
        // 'M' and 'm' also speak "Pawn".
        case 'M':
        case 'm':
            sink_("Pawn");
            return;
        case 'Q':
        case 'q':
            sink_("Queen");
            return;
        case 'R':
        case 'r':
            sink_("Rook");
            return;
        default:
            SimpleLog::writeLevel1(LogMessage(
                str(boost::format("Synthesizer::addPieceChar : unknown piece character: '%1%'") %
                    c),
                SENDER_ID, SENDER_NAME, 22, "addPieceChar"));
            // No file has the empty name, so the walk ends at this word.
            sink_("");
    }
}
