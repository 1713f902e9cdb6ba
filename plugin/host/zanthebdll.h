/* The plug-in's interface for host programs: the exported functions of zanthebdll64 and the
 * types of the host callbacks. Plain C, so that a host in any language can bind it.
 *
 * Every export returns 0 on success and 1 on failure, except the version queries,
 * _ZANTHDLL_ClockMode and the two handshakes, which return their constants. A flag argument
 * counts by its lowest byte only (256 is false). Texts are zero-terminated 8-bit texts, copied
 * before the export returns; a null text is read as an empty one. A clock text is cut to its
 * first 64 bytes; any other text over 4095 bytes is refused with 1. Exports may be called from
 * any thread once _ZANTHDLL_Init has returned; when 256 requests already wait for the plug-in's
 * thread, a further one is dropped with 1 (and a record in the log). Callbacks arrive on the thread
 * that started the plug-in (the hub's thread), with texts valid until they return; their return
 * value is ignored, and a null callback switches its notification off. */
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
ZANTHDLL_API int _ZANTHDLL_Init(void);
ZANTHDLL_API int _ZANTHDLL_Exit(void);
ZANTHDLL_API int _ZANTHDLL_ShowDialog(void);
ZANTHDLL_API int _ZANTHDLL_HideDialog(void);
/* 999: no port */
ZANTHDLL_API int _ZANTHDLL_WriteCOMPort(int port);
ZANTHDLL_API int _ZANTHDLL_WriteCOMPortString(const char* port);
ZANTHDLL_API int _ZANTHDLL_WritePosition(const char* position);
ZANTHDLL_API int _ZANTHDLL_PlayWhiteMove(const char* move);
ZANTHDLL_API int _ZANTHDLL_PlayBlackMove(const char* move);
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
ZANTHDLL_API int _ZANTHDLL_RegisterStatusFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterScanFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterStableBoardFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterWClockFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterBClockFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterResultFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterNewGameFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterWhiteMoveInputFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterBlackMoveInputFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterWhiteTakebackFunc(HostVoidFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterBlackTakebackFunc(HostVoidFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterWhiteMoveNowFunc(HostTextFunc func);
ZANTHDLL_API int _ZANTHDLL_RegisterBlackMoveNowFunc(HostTextFunc func);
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
