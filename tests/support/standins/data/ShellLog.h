#pragma once

#include "core/text/YStringList.h"

/// The native build starts nothing. It notes each request instead, as "run <command line>" for a file that ends in
/// ".exe" and as "open <target>[ <parameters>]" for another file or an address. This returns and clears the notes.
YStringList TakeShellLog();
