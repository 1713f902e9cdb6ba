// What the sanitizers must not count against us in test programs.

// Leaks: the GUI stack (GTK with its accessibility bus, GLib, fontconfig) and the sound output
// (SDL's D-Bus link, closed only by SDL_Quit) keep process-lifetime allocations they never free.
// Our own code allocates nothing through these libraries, so a stack through them is never ours
// to fix.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libatk-1.0.so\n"
           "leak:libatk-bridge-2.0.so\n"
           "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libcairo.so\n"
           // A toolkit start that fails for want of a display leaves its stock lists behind.
           "leak:wxInitializeStockLists\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

// The toolkit's start makes the thread that starts it hold the toolkit's GUI mutex for the whole
// run, so our start-up mutex is taken both before and after it; both orders happen only on the
// hub's thread, which cannot deadlock with itself.
extern "C" const char* __tsan_default_suppressions() {
    return "deadlock:HeartInitializer::start\n";
}
