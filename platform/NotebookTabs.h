#pragma once

// Where a notebook of many pages puts its tabs so that every label is in sight at once.
namespace zanthmerlow::platform {

enum class TabPlacement {
    // Above the pages, wrapped onto as many lines as they need (Windows).
    TopWrapped,
    // In a column beside the pages: GTK does not wrap tabs, it hides them behind arrows.
    Left,
};

TabPlacement manyTabsPlacement();

}  // namespace zanthmerlow::platform
