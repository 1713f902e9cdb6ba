/*
 * On Windows, places many tabs above the pages, wrapped.
 */
#include "platform/NotebookTabs.h"

namespace zanthmerlow::platform {

TabPlacement manyTabsPlacement() {
    return TabPlacement::TopWrapped;
}

}  // namespace zanthmerlow::platform
