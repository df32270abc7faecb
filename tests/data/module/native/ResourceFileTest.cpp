/*
 * Reads the resource file beside the library where nothing is embedded: a file one byte short
 * leaves the module without resources, and a second initialization picks up the whole one.
 */
#include "data/module/YModule.h"
#include "support/data/TestFiles.h"

#include <gtest/gtest.h>

std::span<const uint8_t> GetTestResources();

TEST(YModule, WithoutEmbeddedResourcesReadsTheFileBesideTheLibrary)
{
    const std::string blob(GetTestResources().begin(), GetTestResources().end());
    YModule module;

    WriteTestFile("C:/Plugins/TestProgram.yrf", blob.substr(0, blob.size() - 1));
    module.Initialize();
    EXPECT_TRUE(module.GetResources().IsEmpty());

    WriteTestFile("C:/Plugins/TestProgram.yrf", blob);
    module.Initialize();
    EXPECT_NE(module.GetResources().TryFind("logo"), nullptr);
}
