/*
 * Starts the tester: registers the image handlers, routes error reports from the logging settings
 * to a message box, then builds and shows the main window for the plug-in next to the program.
 * Errors that escape the event loop are shown in a box and end the loop.
 */
#include "tester/RemoteApp.h"

#include <wx/image.h>
#include <wx/msgdlg.h>

#include "base/ApplicationException.h"
#include "base/LoggingSettings.h"
#include "tester/MainWindow.h"

namespace {

void showFatalError(const wxString& text) {
    wxMessageBox(text, "Error", wxOK | wxICON_ERROR, nullptr);
}

}  // namespace

bool RemoteApp::OnInit() {
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    zanthmerlow::wxtools::LoggingSettings::setErrorReporter(
        [](const std::string& message, const std::string& caption) {
            wxMessageBox(wxString::FromUTF8(message), wxString::FromUTF8(caption),
                         wxOK | wxICON_ERROR, nullptr);
        });
    auto* window = new MainWindow(MainWindow::pluginPathNextToProgram());
    window->Init();
    window->Create();
    window->Show(true);
    return true;
}

void RemoteApp::OnUnhandledException() {
    showFatalError("Unhandled exception!");
}

bool RemoteApp::OnExceptionInMainLoop() {
    // Rethrows the current exception to tell an ApplicationException, whose message is shown, from
    // any other kind.
    try {
        throw;
    } catch (const zanthmerlow::base::ApplicationException& e) {
        showFatalError("Exception in main loop: " + wxString::FromUTF8(e.what()));
    } catch (...) {
        showFatalError("Unknown exception in main loop!");
    }
    // Returning false makes wxWidgets leave the main loop after the message.
    return false;
}
