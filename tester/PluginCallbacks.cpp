/*
 * Turns each plug-in callback into a wxThreadEvent with the window's id and queues it on the main
 * window's event handler, so the window's handlers run later on the main thread. Texts arrive as
 * UTF-8 and a null text becomes an empty string. Move events carry their colour value in the
 * event's int, takeback events carry only that value. Every callback returns 0, whether or not a
 * window took the event.
 */
#include "tester/PluginCallbacks.h"

#include <memory>

#include "tester/MainWindow.h"

namespace {

// The colour values the window receives in the int of move and takeback events.
constexpr int WHITE = 4;
constexpr int BLACK = 2;

wxString fromPlugin(const char* text) {
    return text != nullptr ? wxString::FromUTF8(text) : wxString();
}

// Hands the event to the window; nothing escapes into the plug-in.
int queueOnWindow(std::unique_ptr<wxThreadEvent> event) {
    try {
        // The window is looked up before release runs, so when the lookup throws, the unique_ptr
        // still owns the event and deletes it.
        MainWindow::getMainWindowInstance()->GetEventHandler()->QueueEvent(event.release());
    } catch (...) {
        // No window (yet or any more): the event is dropped with the pointer.
    }
    return 0;
}

std::unique_ptr<wxThreadEvent> makeEvent(wxEventType type) {
    return std::make_unique<wxThreadEvent>(type, MainWindow::ID_WINDOW);
}

int queueText(wxEventType type, const char* text) {
    auto event = makeEvent(type);
    event->SetString(fromPlugin(text));
    return queueOnWindow(std::move(event));
}

int queueInt(wxEventType type, int value) {
    auto event = makeEvent(type);
    event->SetInt(value);
    return queueOnWindow(std::move(event));
}

int queueMove(const char* text, int colour) {
    auto event = makeEvent(DLL_MOVE_INPUT_EVENT);
    event->SetString(fromPlugin(text));
    event->SetInt(colour);
    return queueOnWindow(std::move(event));
}

}  // namespace

int statusCallback(const char* text) {
    return queueText(DLL_STATUS_EVENT, text);
}

int scanCallback(const char* text) {
    return queueText(DLL_SCAN_EVENT, text);
}

int whiteMoveInputCallback(const char* text) {
    return queueMove(text, WHITE);
}

int blackMoveInputCallback(const char* text) {
    return queueMove(text, BLACK);
}

int whiteTakebackCallback() {
    return queueInt(DLL_TAKEBACK_EVENT, WHITE);
}

int blackTakebackCallback() {
    return queueInt(DLL_TAKEBACK_EVENT, BLACK);
}

int newGameCallback(const char* text) {
    return queueText(DLL_NEW_GAME_EVENT, text);
}

int gameTypeChangedCallback(int gameType) {
    return queueInt(DLL_GAME_TYPE_CHANGED_EVENT, gameType);
}
