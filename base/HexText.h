#pragma once

#include <string>
#include <vector>

namespace zanthmerlow::base {

// The byte as two lower-case hexadecimal digits, e.g. "0e".
std::string byteToHexText(unsigned char byte);

// The bytes as two-digit lower-case hexadecimal numbers separated by one blank, e.g. "8e 00 05";
// the empty vector gives the empty text.
std::string bytesToHexText(const std::vector<unsigned char>& bytes);

}  // namespace zanthmerlow::base
