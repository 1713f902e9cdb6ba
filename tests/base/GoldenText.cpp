/*
 * Compares produced text with a stored golden file. The text first goes through maskDates, but the
 * golden file is read as it is, so the golden file must already hold the fixed marks in place of
 * the dates.
 */
#include "GoldenText.h"

#include <fstream>
#include <iterator>

#include <boost/regex.hpp>

namespace zanthmerlow::base::golden {

std::string maskDates(const std::string& text) {
    // Static, so each pattern is compiled once. A Date tag is masked only when it has exactly
    // four, two and two digits.
    static const boost::regex dateTag(R"(\[Date "\d{4}\.\d{2}\.\d{2}"\])");
    static const boost::regex constructed(
        R"(% Constructed at  \d{4}-[A-Z][a-z]{2}-\d{2} \d{2}:\d{2}:\d{2})");
    const std::string masked = boost::regex_replace(text, dateTag, R"([Date "YYYY.MM.DD"])");
    return boost::regex_replace(masked, constructed, "% Constructed at  YYYY-Mon-DD hh:mm:ss");
}

::testing::AssertionResult matchesGolden(const std::string& text, const std::string& name) {
    // Binary mode keeps line ends as stored, so the comparison below is byte for byte.
    std::ifstream in(std::string(ZM_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    if (!in.good()) {
        return ::testing::AssertionFailure() << "cannot read " << name;
    }
    const std::string golden((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    const std::string masked = maskDates(text);
    if (masked == golden) {
        return ::testing::AssertionSuccess();
    }
    // The whole masked text is printed, so a golden file can be remade from the failure output.
    return ::testing::AssertionFailure() << "differs from " << name << ":\n" << masked;
}

}  // namespace zanthmerlow::base::golden
