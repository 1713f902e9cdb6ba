#include "platform/ModulePin.h"

#include <dlfcn.h>

namespace zanthmerlow::platform {

bool pinModuleContaining(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return false;
    }
    // NODELETE keeps the library mapped even after every handle is closed; the handle itself
    // is kept for the life of the process as well.
    static void* handle = nullptr;
    handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return handle != nullptr;
}

}  // namespace zanthmerlow::platform
