// Calls the library's entry point when the system loads the library and when the process ends
// (the static object's construction and destruction).
#include "plugin/startup/DllMain.h"

namespace {

struct LibraryLifetime {
    LibraryLifetime() { DllMain(this, DllReason::ProcessAttach); }
    ~LibraryLifetime() { DllMain(this, DllReason::ProcessDetach); }
};

LibraryLifetime lifetime;

}  // namespace
