/* The plug-in's interface for host programs: the exported functions of zanthebdll64 and the
 * types of the host callbacks. Plain C, so that a host in any language can bind it.
 *
 * Every export returns 0 on success and 1 on failure, except the version queries,
 * _ZANTHDLL_ClockMode and the two handshakes, which return their constants. A flag argument
 * counts by its lowest byte only (256 is false). Texts are zero-terminated 8-bit texts, copied
 * before the export returns; a null text is read as an empty one. A clock text is cut to at most
 * its first 64 bytes, before a character that would not fit whole; any other text over 4095
 * bytes is refused with 1. Exports may be called from any thread once _ZANTHDLL_Init has
 * returned; when 256 requests already wait for the plug-in's thread, a further one is dropped
 * with 1 (and a record in the log) and changes nothing. Callbacks arrive on the thread that
 * started the plug-in (the hub's thread), only while it runs its main loop, with texts valid
 * until they return; their return value is ignored, and a null callback switches its
 * notification off. An export other than _ZANTHDLL_Exit, the version queries, _ZANTHDLL_ClockMode
 * and the handshakes, called before _ZANTHDLL_Init or after _ZANTHDLL_Exit, starts the plug-in on
 * the calling thread: the callbacks then need that thread's loop, and _ZANTHDLL_Init returns 1.
 *
 * Positions are the plug-in's own text unless _ZANTHDLL_UseFEN(1): every square from Black's
 * side, a letter for a piece, a number for a run of empty squares (the chess start position is
 * "rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR"). As FEN, the fields the board cannot know are "?"
 * ("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR ? KQkq ? 0 0"), and the scan and stable-board
 * callbacks carry the placement only. */
#ifndef ZANTHEBDLL_H
#define ZANTHEBDLL_H

#ifndef ZANTHDLL_API
#define ZANTHDLL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef int (*HostTextFunc)(const char* text);
typedef int (*HostVoidFunc)(void);
typedef int (*HostIntFunc)(int value);
typedef int (*HostMagicPieceFunc)(int x, int y, const char* name);

enum {
    /* major * 10000 + minor * 100 + patch */
    ZANTHDLL_VERSION = 20024,
    /* _ZANTHDLL_ClockMode's answer in every state */
    ZANTHDLL_CLOCK_MODE = 23,
    /* The numbers the two host handshakes return */
    ZANTHDLL_HOST_HANDSHAKE_A = 0x5A4D0041,
    ZANTHDLL_HOST_HANDSHAKE_B = 0x5A4D0042
};

ZANTHDLL_API int _ZANTHDLL_GetVersion(void);
ZANTHDLL_API int _ZANTHDLL_GetWxWidgetsVersion(void);
/* On the thread that runs the host's main loop: every callback arrives there. */
ZANTHDLL_API int _ZANTHDLL_Init(void);
/* On the same thread, outside any callback (refused with 1 otherwise). */
ZANTHDLL_API int _ZANTHDLL_Exit(void);
ZANTHDLL_API int _ZANTHDLL_ShowDialog(void);
ZANTHDLL_API int _ZANTHDLL_HideDialog(void);
/* The port exports return 0 once the request is queued, whether or not a board answers: that
 * shows in the scan callbacks and the plug-in's window. port n is /dev/ttyS(n-1), 999 no port. */
ZANTHDLL_API int _ZANTHDLL_WriteCOMPort(int port);
ZANTHDLL_API int _ZANTHDLL_WriteCOMPortString(const char* port);
ZANTHDLL_API int _ZANTHDLL_WritePosition(const char* position);
/* The host's move in SAN (after _ZANTHDLL_UseSAN(1)), shown to the player; once played on the
 * board it comes back through the move-input callback of its colour. */
ZANTHDLL_API int _ZANTHDLL_PlayWhiteMove(const char* move);
ZANTHDLL_API int _ZANTHDLL_PlayBlackMove(const char* move);
/* 1: every later call on the plug-in's thread and every callback shows a modal box that waits
 * until it is closed; not so the version queries, the handshakes, _ZANTHDLL_Init, _ZANTHDLL_Exit,
 * the registrations and the magic-piece callback. For debugging a host only; without it the
 * plug-in shows no boxes. */
ZANTHDLL_API int _ZANTHDLL_WriteDebug(int on);
ZANTHDLL_API int _ZANTHDLL_DisplayClockMessage(const char* message, int milliseconds);
ZANTHDLL_API int _ZANTHDLL_EndDisplay(void);
/* The one export where a null text is an error */
ZANTHDLL_API int _ZANTHDLL_SetNRun(const char* whiteClock, const char* blackClock, int run);
ZANTHDLL_API int _ZANTHDLL_ClockMode(void);
ZANTHDLL_API int _ZANTHDLL_SetAutoRotation(int on);
ZANTHDLL_API int _ZANTHDLL_UseFEN(int on);
ZANTHDLL_API int _ZANTHDLL_UseSAN(int on);
ZANTHDLL_API int _ZANTHDLL_SetGameType(int gameType);
ZANTHDLL_API int _ZANTHDLL_AllowTakebacks(int on);
/* The empty text after the registration, "Dialog shown." and "Dialog hidden."; nothing about
 * the board. */
ZANTHDLL_API int _ZANTHDLL_RegisterStatusFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterScanFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterStableBoardFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterWClockFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterBClockFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterResultFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterNewGameFunc(HostTextFunc func);
/* Each colour's moves played on the board, the host's own included, from the start position
 * (the new-game callback) or the end of a set-up on. */
ZANTHDLL_API int _ZANTHDLL_RegisterWhiteMoveInputFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterBlackMoveInputFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterWhiteTakebackFunc(HostVoidFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterBlackTakebackFunc(HostVoidFunc func);
/* That colour's king lifted and put back: the host should move now for that side. */
ZANTHDLL_API int _ZANTHDLL_RegisterWhiteMoveNowFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterBlackMoveNowFunc(HostTextFunc func);
/* Both kings lifted, or a position no move reaches once the next move shows who is to move;
 * the stop-set-up callback of the side to move follows with the position. */
ZANTHDLL_API int _ZANTHDLL_RegisterStartSetupFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterStopSetupWTMFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterStopSetupBTMFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterGameTypeChangedFunc(HostIntFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterAllowTakebacksChangedFunc(HostIntFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterMagicPieceFunc(HostMagicPieceFunc func);
ZANTHDLL_API int _ZANTHDLL_HostHandshakeA(void);
ZANTHDLL_API int _ZANTHDLL_HostHandshakeB(void);

#ifdef __cplusplus
}
#endif

#endif
