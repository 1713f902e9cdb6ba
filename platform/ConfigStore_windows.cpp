#include <wx/msw/regconf.h>

#include "platform/ConfigStore.h"

namespace zanthmerlow::platform::detail {

// The application's key under Software\<vendor>; a value missing under the user's key is read
// from the machine-wide key.
std::unique_ptr<wxConfigBase> createConfigStore(const std::string& vendor,
                                                const std::string& application) {
    return std::make_unique<wxRegConfig>(wxString(application), wxString(vendor), wxString(),
                                         wxString(), wxCONFIG_USE_GLOBAL_FILE);
}

}  // namespace zanthmerlow::platform::detail
