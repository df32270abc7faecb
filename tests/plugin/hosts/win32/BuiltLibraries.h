#pragma once

#include "core/module/SystemLibrary.h"
#include "core/text/YString.h"

/// The plug-in libraries are built into the folder of the test program.
inline YString GetLibraryPath(const YString& name)
{
    const YString program = system_library::GetFilePath(system_library::GetProgramHandle());
    return program.Left(program.ReverseFind(u'\\') + 1) + name + ".dll";
}
