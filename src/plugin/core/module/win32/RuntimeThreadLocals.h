#pragma once

// The compiler's run-time library keeps its exception state and every thread_local in POSIX thread keys. MinGW's own
// keys are never given back: each load of a library would cost the host one of its thousand thread-local slots and
// four handles. So a plug-in library is linked with the keys of RuntimeThreadLocals.cpp, which go when it is unloaded.

/// Destroys the values of the calling thread, which is about to end.
void ReleaseRuntimeThreadLocals() noexcept;
