#pragma once

// How a window of many pages shows the pages' labels, so that every label is in sight at once.
namespace zanthmerlow::platform {

enum class PageLabels {
    // Notebook tabs above the pages, wrapped onto as many lines as they need (Windows).
    WrappedTabs,
    // A list beside the pages: GTK neither wraps notebook tabs (it hides them behind arrows)
    // nor writes tabs beside the pages horizontally.
    ListBeside,
};

PageLabels manyPageLabels();

}  // namespace zanthmerlow::platform
