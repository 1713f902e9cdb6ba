#pragma once

#include <string>

#include <wx/strconv.h>

namespace zanthmerlow::platform::detail {

// The comment line by which a settings file says that its texts stand as written: no line of
// it is repaired on reading.
extern const char* const kTextsAsWrittenLine;

// The character conversion of a settings file. Reading decodes each line on its own: a line that
// is UTF-8 as UTF-8, any other as Latin-1, so that one stray byte costs no other value its
// characters. Earlier builds stored each byte of a UTF-8 text as one Latin-1 character; in a
// file without kTextsAsWrittenLine, a line that reads as such a text is taken as the text it
// stood for. Writing gives UTF-8.
// Threading: no state; any thread.
class SettingsFileConv : public wxMBConv {
public:
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                   size_t srcLen = wxNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                     size_t srcLen = wxNO_LEN) const override;
    wxMBConv* Clone() const override;
};

// The UTF-8 text of a settings file as it is to be written: with kTextsAsWrittenLine in front
// when a line of it would otherwise be repaired on reading.
std::string markedWhereNeeded(const std::string& text);

}  // namespace zanthmerlow::platform::detail
