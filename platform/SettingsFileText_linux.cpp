/*
 * Decodes and encodes settings files one line at a time. ToWChar drops a UTF-8 byte order mark and
 * then searches the whole text for the marker line. It then decodes each line, repairing lines
 * written by earlier builds only when no marker is present. Writing is plain UTF-8.
 * markedWhereNeeded puts the marker in front whenever a line of the output would otherwise be
 * taken for such an earlier line and changed on the next read. Reading and writing share one test,
 * earlierBuildsText, so the lines that writing protects are exactly the lines that reading would
 * repair.
 */
#include "platform/SettingsFileText.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace zanthmerlow::platform::detail {

const char* const kTextsAsWrittenLine = "# Texts in this file are UTF-8, each as written.";

namespace {

// The characters of UTF-8 bytes; none when the bytes are not UTF-8.
std::optional<std::wstring> fromUtf8(std::string_view bytes) {
    if (bytes.empty()) {
        return std::wstring();
    }
    // A first pass without a buffer only measures the length; wxCONV_FAILED there means the bytes
    // are not UTF-8.
    const size_t length = wxConvUTF8.ToWChar(nullptr, 0, bytes.data(), bytes.size());
    if (length == wxCONV_FAILED) {
        return std::nullopt;
    }
    std::wstring text(length, L'\0');
    wxConvUTF8.ToWChar(text.data(), length, bytes.data(), bytes.size());
    return text;
}

std::wstring fromLatin1(std::string_view bytes) {
    std::wstring text;
    for (const char byte : bytes) {
        text.push_back(wchar_t(static_cast<unsigned char>(byte)));
    }
    return text;
}

// The text that a line of an earlier build stood for: its characters, each taken as one byte,
// read as UTF-8. None when the line cannot be such a text.
std::optional<std::wstring> earlierBuildsText(const std::wstring& line) {
    // Only a line with some character from 0x80 to 0xFF, and none above, can stand for bytes: "Ã©"
    // (0xC3, 0xA9) gives back "é", while a lone "é" (0xE9) is no UTF-8 and gives none.
    if (std::none_of(line.begin(), line.end(), [](wchar_t c) { return c >= 0x80; }) ||
        std::any_of(line.begin(), line.end(), [](wchar_t c) { return c > 0xFF; })) {
        return std::nullopt;
    }
    const std::string bytes(line.begin(), line.end());
    return fromUtf8(bytes);
}

std::wstring decodeLine(std::string_view bytes, bool repair) {
    const std::optional<std::wstring> text = fromUtf8(bytes);
    if (!text) {
        // A line that is not UTF-8 keeps one character per byte, so a stray byte spoils only its
        // own line.
        return fromLatin1(bytes);
    }
    if (repair) {
        if (const std::optional<std::wstring> repaired = earlierBuildsText(*text)) {
            return *repaired;
        }
    }
    return *text;
}

// Each line of the text with its line end, if any.
template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
        visit(text.substr(start, end - start));
        start = end;
    }
}

bool marked(std::string_view text) {
    bool found = false;
    forEachLine(text, [&](std::string_view line) {
        // The line end, and the NUL that ToWChar counts under wxNO_LEN, are cut off before the
        // line is compared with the marker.
        const std::size_t end = line.find_first_of(std::string_view("\r\n\0", 3));
        found = found || line.substr(0, end) == kTextsAsWrittenLine;
    });
    return found;
}

}  // namespace

size_t SettingsFileConv::ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                                 size_t srcLen) const {
    std::string_view bytes(src, srcLen == wxNO_LEN ? std::strlen(src) + 1 : srcLen);
    // A byte order mark says only that the file is UTF-8.
    if (bytes.substr(0, 3) == "\xef\xbb\xbf") {
        bytes.remove_prefix(3);
    }
    const bool repair = !marked(bytes);
    std::wstring text;
    forEachLine(bytes, [&](std::string_view line) { text += decodeLine(line, repair); });
    // A null destination asks only for the length; a destination that is too small fails whole and
    // is never filled in part.
    if (dst != nullptr) {
        if (text.size() > dstLen) {
            return wxCONV_FAILED;
        }
        std::copy(text.begin(), text.end(), dst);
    }
    return text.size();
}

size_t SettingsFileConv::FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                                   size_t srcLen) const {
    return wxConvUTF8.FromWChar(dst, dstLen, src, srcLen);
}

wxMBConv* SettingsFileConv::Clone() const {
    return new SettingsFileConv;
}

std::string markedWhereNeeded(const std::string& text) {
    bool needed = false;
    forEachLine(text, [&](std::string_view line) {
        const std::optional<std::wstring> characters = fromUtf8(line);
        needed = needed || (characters && earlierBuildsText(*characters));
    });
    // A text that already carries the marker, or needs none, is returned unchanged, so the marker
    // is never added twice.
    return needed && !marked(text) ? kTextsAsWrittenLine + std::string("\n") + text : text;
}

}  // namespace zanthmerlow::platform::detail
