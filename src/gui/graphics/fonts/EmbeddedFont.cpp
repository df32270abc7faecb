#include "gui/graphics/fonts/FontFace.h"
#include "gui/graphics/fonts/YFont.h"

// In a file of its own, so that only a library that asks for the font carries it.

#ifdef _WIN32
#define QUILLFERN_READ_ONLY_SECTION ".section .rdata,\"dr\"\n"
#else
#define QUILLFERN_READ_ONLY_SECTION ".section .rodata\n"
#endif

asm(QUILLFERN_READ_ONLY_SECTION "kEmbeddedFontBegin:\n"
                                ".incbin \"" QUILLFERN_EMBEDDED_FONT "\"\n"
                                "kEmbeddedFontEnd:\n"
                                ".text\n");

extern "C" const std::uint8_t kEmbeddedFontBegin[];
extern "C" const std::uint8_t kEmbeddedFontEnd[];

void YFont::LoadEmbedded()
{
    LoadFromStaticMemory(std::span(kEmbeddedFontBegin, kEmbeddedFontEnd));
}
