/*
 * On Windows, shows many page labels as wrapped tabs above the pages.
 */
#include "platform/PageLabels.h"

namespace zanthmerlow::platform {

PageLabels manyPageLabels() {
    return PageLabels::WrappedTabs;
}

}  // namespace zanthmerlow::platform
