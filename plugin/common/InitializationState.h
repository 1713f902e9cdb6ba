#pragma once

// The plug-in's life cycle, one value per process; only while Initialized may events be posted
// to the hub.
enum class InitializationState {
    Uninitialized = 0,
    Initializing = 1,
    Initialized = 2,
    Uninitializing = 3
};
