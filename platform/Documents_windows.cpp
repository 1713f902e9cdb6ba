/*
 * Decides on Windows whether a UTF-8 path may be opened as a document: an existing drive-letter
 * path that is no folder, and whose extension, if it has one, is not among the program extensions
 * of PATHEXT.
 */
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include <wx/string.h>

#include "platform/Documents.h"

namespace zanthmerlow::platform {

namespace {

// The extensions of $PATHEXT, the files the shell would run.
bool isProgramExtension(std::wstring extension) {
    std::transform(extension.begin(), extension.end(), extension.begin(), ::towupper);
    wchar_t list[1024] = L".COM;.EXE;.BAT;.CMD";
    GetEnvironmentVariableW(L"PATHEXT", list, 1024);
    // Semicolons at both ends make each entry match whole: ".EXE" is found as ";.EXE;" in
    // ";.COM;.EXE;.BAT;.CMD;", while ".EX" is not.
    const std::wstring known = std::wstring(L";") + list + L";";
    return !extension.empty() && known.find(L";" + extension + L";") != std::wstring::npos;
}

}  // namespace

bool isOpenableDocument(const std::string& path) {
    const std::wstring file = wxString::FromUTF8(path).ToStdWstring();
    const DWORD attributes = GetFileAttributesW(file.c_str());
    // Only a drive-letter path such as C:\x counts as absolute here.
    if (file.size() < 3 || file[1] != L':' || attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    // Whichever comes last, dot or separator, decides: in C:\a.b\notes a separator is last, so
    // there is no extension.
    const std::size_t dot = file.find_last_of(L".\\/");
    const bool hasExtension = dot != std::wstring::npos && file[dot] == L'.';
    return !hasExtension || !isProgramExtension(file.substr(dot));
}

}  // namespace zanthmerlow::platform
