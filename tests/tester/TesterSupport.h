#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "support/GuiSession.h"
#include "tester/MainWindow.h"

namespace zanthmerlow::testsupport {

// Answers every modal dialog with OK without showing it, and keeps the texts of the message
// boxes, so that a test sees the window's errors without a click.
class MessageBoxRecorder : public wxModalDialogHook {
public:
    MessageBoxRecorder() { Register(); }
    ~MessageBoxRecorder() override { Unregister(); }

    const std::vector<std::string>& messages() const { return messages_; }

    // Sees every modal dialog before it is answered.
    std::function<void(wxDialog&)> inspect;

protected:
    int Enter(wxDialog* dialog) override {
        if (inspect) {
            inspect(*dialog);
        }
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages_.push_back(std::string(box->GetMessage().utf8_str()));
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<std::string> messages_;
};

// Makes the tester's window on the plug-in at the path and waits until it has bound it.
inline MainWindow* openMainWindow(const std::string& pluginPath) {
    auto* window = new MainWindow(wxString::FromUTF8(pluginPath));
    window->Create();
    dispatchUntil([window] { return window->isInitialized(); });
    return window;
}

// Whether the window has gone, after a close.
inline bool mainWindowGone() {
    try {
        MainWindow::getMainWindowInstance();
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace zanthmerlow::testsupport
