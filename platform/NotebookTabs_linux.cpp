/*
 * On Linux, places many tabs in a column beside the pages.
 */
#include "platform/NotebookTabs.h"

namespace zanthmerlow::platform {

TabPlacement manyTabsPlacement() {
    return TabPlacement::Left;
}

}  // namespace zanthmerlow::platform
