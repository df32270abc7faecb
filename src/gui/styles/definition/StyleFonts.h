#pragma once

#include "gui/graphics/fonts/YFont.h"
#include "gui/styles/definition/YEnumTable.h"
#include "values/enums/StandardResources.h"

class YStyleSource;

/// Reads the element "fonts". Each font is the first installed one of its <face> elements, or else the resource that
/// its "id" names, of which it keeps a copy. Throws YException.
YEnumTable<YStdFont, YFont> LoadStyleFonts(const YStyleSource& source);
