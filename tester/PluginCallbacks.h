#pragma once

// The host callbacks the tester registers with the plug-in. Each only queues an event on the
// main window (none when there is no window) and returns 0; safe on any thread.
int statusCallback(const char* text);
int scanCallback(const char* text);
int whiteMoveInputCallback(const char* text);
int blackMoveInputCallback(const char* text);
int whiteTakebackCallback();
int blackTakebackCallback();
int newGameCallback(const char* text);
int gameTypeChangedCallback(int gameType);
