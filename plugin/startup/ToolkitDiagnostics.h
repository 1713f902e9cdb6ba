#pragma once

// Sends the toolkit's log messages and failed assertions to the plug-in's log instead of the
// toolkit's modal boxes, which would hang a host that shows no windows. Only for a toolkit the
// plug-in started itself; a host's application keeps its own.
// Threading: redirect and restore on the hub's thread, around the toolkit's start and end.
namespace ToolkitDiagnostics {

// Call before the toolkit starts and again once it stands: its start frees the log target it
// finds, and the next message would make it a box of its own.
void redirect();
// Puts the previous assert handler back; the toolkit's clean-up frees the log target.
void restore();

}  // namespace ToolkitDiagnostics
