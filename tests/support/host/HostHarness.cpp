/*
 * Loads the plug-in with dlopen, finds its exports with dlsym and drives GLib's default main
 * context through g_main_context_iteration, which is found among the library's own dependencies.
 * Host callbacks must be plain C function pointers, so each kind has a fixed pool of 24 template
 * instantiations; a slot's index picks its entry in a process-wide name table, and every call
 * appends a record under that name to one shared vector. Tests bind names before handing pointers
 * to the plug-in and read or clear the records afterwards; one mutex guards the records and all
 * name tables.
 */
#include "support/host/HostHarness.h"

#include <dlfcn.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace zanthmerlow::testsupport {

namespace {

// Each kind can hold at most this many distinct names; asking for one more throws.
constexpr int kSlots = 24;
using Names = std::array<std::string, kSlots>;

// Guards records and every slot name table.
std::mutex recordMutex;
// Shared by all four kinds, in arrival order; only clearCallbacks empties it.
std::vector<CallbackRecord> records;
Names textNames;
Names voidNames;
Names intNames;
Names magicPieceNames;

// Runs on whichever thread the plug-in calls back on, and keeps that thread's id so a test can
// compare it with hostThread().
void record(const Names& names, int slot, std::string text, int x, int y) {
    std::lock_guard<std::mutex> lock(recordMutex);
    records.push_back({names[slot], std::move(text), x, y, std::this_thread::get_id()});
}

std::string textOf(const char* text) {
    // A null argument is recorded as "<null>", so it stays distinct from an empty string.
    return text == nullptr ? "<null>" : text;
}

// Slot is a template argument, so each instantiation is a separate function whose address stands
// for its slot; every one returns 0.
template <int Slot>
int onText(const char* text) {
    record(textNames, Slot, textOf(text), 0, 0);
    return 0;
}

template <int Slot>
int onVoid() {
    record(voidNames, Slot, "", 0, 0);
    return 0;
}

template <int Slot>
int onInt(int value) {
    // The value is kept both as text and in x.
    record(intNames, Slot, std::to_string(value), value, 0);
    return 0;
}

template <int Slot>
int onMagicPiece(int x, int y, const char* name) {
    record(magicPieceNames, Slot, textOf(name), x, y);
    return 0;
}

// Expands the indexes 0 to 23 into the 24 instantiations, so pool[i] records under the name in
// slot i.
template <int... S>
std::array<HostTextFunc, kSlots> textPool(std::integer_sequence<int, S...>) {
    return {{&onText<S>...}};
}
template <int... S>
std::array<HostVoidFunc, kSlots> voidPool(std::integer_sequence<int, S...>) {
    return {{&onVoid<S>...}};
}
template <int... S>
std::array<HostIntFunc, kSlots> intPool(std::integer_sequence<int, S...>) {
    return {{&onInt<S>...}};
}
template <int... S>
std::array<HostMagicPieceFunc, kSlots> magicPiecePool(std::integer_sequence<int, S...>) {
    return {{&onMagicPiece<S>...}};
}

// The slot already named so, or the first free one.
template <class Func>
Func callbackFor(Names& names, const std::array<Func, kSlots>& pool, const std::string& name) {
    // Searching and claiming happen under one lock, so two threads cannot claim the same slot.
    // Example: with slots 0 and 1 named "A" and "B", asking for "B" returns pool[1] and asking for
    // "C" claims slot 2.
    std::lock_guard<std::mutex> lock(recordMutex);
    for (int slot = 0; slot < kSlots; ++slot) {
        if (names[slot].empty() || names[slot] == name) {
            names[slot] = name;
            return pool[slot];
        }
    }
    throw std::runtime_error("HostHarness: no free callback slot for " + name);
}

const auto kSlotIndexes = std::make_integer_sequence<int, kSlots>();

}  // namespace

// RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than at first
// use; the host thread is the one constructing the harness.
HostHarness::HostHarness(const std::string& libraryPath)
    : library_(dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL)),
      iterate_(nullptr),
      hostThread_(std::this_thread::get_id()) {
    if (library_ == nullptr) {
        throw std::runtime_error("HostHarness: cannot load " + libraryPath + ": " + dlerror());
    }
    // The plug-in brings GLib with it; a host that is no toolkit program finds it there.
    iterate_ = reinterpret_cast<int (*)(void*, int)>(dlsym(library_, "g_main_context_iteration"));
    // dlsym on a handle also searches the libraries that library depends on.
    if (iterate_ == nullptr) {
        throw std::runtime_error("HostHarness: g_main_context_iteration not found");
    }
}

HostHarness::~HostHarness() {
    dlclose(library_);
}

void* HostHarness::resolve(const char* name) const {
    return dlsym(library_, name);
}

void* HostHarness::resolveOrThrow(const char* name) const {
    void* function = resolve(name);
    if (function == nullptr) {
        throw std::runtime_error(std::string("HostHarness: no export ") + name);
    }
    return function;
}

bool HostHarness::pumpOnce() const {
    // A null context means GLib's default main context and 0 means never block; GLib returns
    // non-zero when it dispatched something.
    return iterate_(nullptr, 0) != 0;
}

bool HostHarness::pumpUntil(const std::function<bool()>& condition,
                            std::chrono::milliseconds timeout) const {
    // The condition is tested before the deadline, so one already true returns true even with a
    // zero timeout; false comes only when time ran out with the condition still false.
    const Clock::time_point deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        if (!pumpOnce()) {
            // Nothing ready: give the posting threads a moment instead of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

void HostHarness::pumpIdle(std::chrono::milliseconds timeout) const {
    const Clock::time_point deadline = Clock::now() + timeout;
    // pumpOnce is evaluated before the deadline, so at least one iteration runs; the loop ends at
    // the first iteration that dispatches nothing.
    while (pumpOnce() && Clock::now() < deadline) {
    }
}

int HostHarness::visibleModalWindows() const {
    // GLib's list and the toolkit's window queries, found beside the main loop's function.
    struct List {
        void* data;
        List* next;
        List* prev;
    };
    // Looked up on every call; any missing function throws before the list is taken.
    auto* list = reinterpret_cast<List* (*)()>(resolveOrThrow("gtk_window_list_toplevels"));
    auto* isModal = reinterpret_cast<int (*)(void*)>(resolveOrThrow("gtk_window_get_modal"));
    auto* isVisible = reinterpret_cast<int (*)(void*)>(resolveOrThrow("gtk_widget_get_visible"));
    auto* freeList = reinterpret_cast<void (*)(List*)>(resolveOrThrow("g_list_free"));
    List* windows = list();
    int count = 0;
    for (List* window = windows; window != nullptr; window = window->next) {
        count += isModal(window->data) != 0 && isVisible(window->data) != 0 ? 1 : 0;
    }
    // Frees only the list cells, not the windows.
    freeList(windows);
    return count;
}

HostTextFunc HostHarness::textCallback(const std::string& name) {
    // Built once on first use; every later call hands out the same 24 pointers.
    static const auto pool = textPool(kSlotIndexes);
    return callbackFor(textNames, pool, name);
}

HostVoidFunc HostHarness::voidCallback(const std::string& name) {
    static const auto pool = voidPool(kSlotIndexes);
    return callbackFor(voidNames, pool, name);
}

HostIntFunc HostHarness::intCallback(const std::string& name) {
    static const auto pool = intPool(kSlotIndexes);
    return callbackFor(intNames, pool, name);
}

HostMagicPieceFunc HostHarness::magicPieceCallback(const std::string& name) {
    static const auto pool = magicPiecePool(kSlotIndexes);
    return callbackFor(magicPieceNames, pool, name);
}

// Copied under the lock so callers can iterate while callbacks keep arriving.
std::vector<CallbackRecord> HostHarness::callbacks() {
    std::lock_guard<std::mutex> lock(recordMutex);
    return records;
}

std::vector<CallbackRecord> HostHarness::callbacks(const std::string& name) {
    std::vector<CallbackRecord> named;
    for (const CallbackRecord& callback : callbacks()) {
        if (callback.name == name) {
            named.push_back(callback);
        }
    }
    return named;
}

std::vector<std::string> HostHarness::callbackTexts(const std::string& name) {
    std::vector<std::string> texts;
    for (const CallbackRecord& callback : callbacks(name)) {
        texts.push_back(callback.text);
    }
    return texts;
}

// Slot names stay bound, so a name keeps its pointer across tests.
void HostHarness::clearCallbacks() {
    std::lock_guard<std::mutex> lock(recordMutex);
    records.clear();
}

}  // namespace zanthmerlow::testsupport
