/* A minimal host program for the plug-in, as a new host on Linux would start: it loads
 * zanthebdll64.so by its full path, starts the plug-in on its main thread, chooses the text
 * forms, the game and the port, registers the move callbacks, runs a GLib main loop on that same
 * thread (the plug-in's callbacks arrive only while it runs) and shuts the plug-in down on
 * SIGINT or SIGTERM before it unloads it.
 *
 *   minimal_host /full/path/to/zanthebdll64.so /dev/ttyUSB0 [game type, 0 = chess]
 *
 * Every callback prints one line on standard output: "<what> <text>". */
#include <dlfcn.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <glib-unix.h>
#include <glib.h>

#include "plugin/host/zanthebdll.h"

static void* plugin;

/* The export of that name; a plug-in without it ends the program. */
static void* exportNamed(const char* name) {
    void* function = dlsym(plugin, name);
    if (function == NULL) {
        fprintf(stderr, "minimal_host: the plug-in has no %s\n", name);
        exit(2);
    }
    return function;
}

/* Calls an export; the cast goes through a data pointer, as POSIX allows for dlsym. */
#define CALL(type, name, ...) (((type)(uintptr_t)exportNamed(name))(__VA_ARGS__))
typedef int (*NoArgument)(void);
typedef int (*IntArgument)(int);
typedef int (*TextArgument)(const char*);
typedef int (*TextCallbackArgument)(HostTextFunc);
typedef int (*VoidCallbackArgument)(HostVoidFunc);

static int report(const char* what, const char* text) {
    printf("%s %s\n", what, text);
    fflush(stdout);
    return 0;
}

static int onStatus(const char* text) { return report("status", text); }
static int onNewGame(const char* text) { return report("new-game", text); }
static int onWhiteMove(const char* text) { return report("white-move", text); }
static int onBlackMove(const char* text) { return report("black-move", text); }
static int onWhiteTakeback(void) { return report("white-takeback", "-"); }
static int onBlackTakeback(void) { return report("black-takeback", "-"); }

static gboolean quit(gpointer loop) {
    g_main_loop_quit((GMainLoop*)loop);
    return G_SOURCE_REMOVE;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: minimal_host PLUGIN_PATH PORT [GAME_TYPE]\n");
        return 2;
    }
    plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (plugin == NULL) {
        fprintf(stderr, "minimal_host: %s\n", dlerror());
        return 2;
    }
    /* This thread becomes the plug-in's: every callback arrives on it. */
    if (CALL(NoArgument, "_ZANTHDLL_Init") != 0) {
        fprintf(stderr, "minimal_host: the plug-in did not start (see its log)\n");
        return 1;
    }
    CALL(IntArgument, "_ZANTHDLL_UseSAN", 1);
    CALL(IntArgument, "_ZANTHDLL_UseFEN", 1);
    CALL(TextCallbackArgument, "_ZANTHDLL_RegisterStatusFunc", onStatus);
    CALL(TextCallbackArgument, "_ZANTHDLL_RegisterNewGameFunc", onNewGame);
    CALL(TextCallbackArgument, "_ZANTHDLL_RegisterWhiteMoveInputFunc", onWhiteMove);
    CALL(TextCallbackArgument, "_ZANTHDLL_RegisterBlackMoveInputFunc", onBlackMove);
    CALL(VoidCallbackArgument, "_ZANTHDLL_RegisterWhiteTakebackFunc", onWhiteTakeback);
    CALL(VoidCallbackArgument, "_ZANTHDLL_RegisterBlackTakebackFunc", onBlackTakeback);
    CALL(IntArgument, "_ZANTHDLL_SetGameType", argc > 3 ? atoi(argv[3]) : 0);
    if (CALL(TextArgument, "_ZANTHDLL_WriteCOMPortString", argv[2]) != 0) {
        fprintf(stderr, "minimal_host: the port was refused (see the plug-in's log)\n");
    }

    GMainLoop* loop = g_main_loop_new(NULL, FALSE);
    g_unix_signal_add(SIGINT, quit, loop);
    g_unix_signal_add(SIGTERM, quit, loop);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);

    /* On the same thread as _ZANTHDLL_Init, before the library goes. */
    const int result = CALL(NoArgument, "_ZANTHDLL_Exit");
    report("exit", result == 0 ? "0" : "1");
    dlclose(plugin);
    return result;
}
