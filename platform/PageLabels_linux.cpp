/*
 * On Linux, shows many page labels as a list beside the pages.
 */
#include "platform/PageLabels.h"

namespace zanthmerlow::platform {

PageLabels manyPageLabels() {
    return PageLabels::ListBeside;
}

}  // namespace zanthmerlow::platform
