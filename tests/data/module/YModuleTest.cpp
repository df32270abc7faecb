/*
 * Checks the module object that the library's code finds through static access, along with its
 * name, resources, data folders and help texts. It registers itself for its lifetime, so a test
 * has to let one go before the next can take its place. The name, if given, is set before
 * initialization, which otherwise derives it from the library's path.
 */
#include "data/module/YModule.h"

#include "core/object/YException.h"
#include "data/files/YFile.h"
#include "support/data/TestFiles.h"

#include <gtest/gtest.h>

std::span<const uint8_t> GetTestResources();

TEST(YModule, IsTheLibrarysModuleWhileItLives)
{
    {
        YModule module;
        module.Initialize();
        EXPECT_EQ(&YModule::Get(), &module);
        EXPECT_FALSE(module.GetLibraryPath().Contains(u'\\'));
        EXPECT_FALSE(module.GetName().IsEmpty());
        EXPECT_EQ(module.GetName(), GetFileNameWithoutExtension(module.GetLibraryPath()));
        EXPECT_TRUE(module.GetResources().IsEmpty());
    }
    // After the module's end one accessor gives null and the other throws.
    EXPECT_EQ(YModule::TryGet(), nullptr);
    EXPECT_THROW(YModule::Get(), YException);
}

TEST(YModule, KeepsAGivenNameAndListsEmbeddedResourcesOnce)
{
    RegisterResourceBlob(GetTestResources());
    YModule module;
    module.SetName("Quillfern Test");
    // Initialization comes after this explicit loading and must not add the same resources again,
    // so the count stays 2.
    module.LoadGlobalResources();
    module.Initialize();
    // The registration outlives the module, so it is taken back for the tests that follow.
    RegisterResourceBlob({});

    EXPECT_EQ(module.GetResources().GetResources().GetCount(), 2);
    EXPECT_EQ(module.GetDataFilePath(), TestPath("AppData/Quillfern/Quillfern Test"));
    EXPECT_TRUE(YFile::DirectoryExists(TestPath("AppData/Quillfern/Quillfern Test")));
}

TEST(YModule, NamesADataFolderEvenIfItCannotBeCreated)
{
    // A plain file occupies the folder's place, so the folder cannot be made, yet its path is
    // still returned.
    WriteTestFile(TestPath("AppData/Quillfern"), "a file in the way");
    EXPECT_EQ(YModule::GetDataPath("Xyz"), TestPath("AppData/Quillfern/Xyz"));
    EXPECT_EQ(YModule::GetGlobalDataPath(), TestPath("AppData/Quillfern/Data"));
}

TEST(YModule, ReadsHelpTextsFromItsDocumentationSet)
{
    using namespace std::string_view_literals;
    // The suffix keeps the length, so the zero byte gets into the file; loading turns it into a
    // line break.
    WriteTestFile(TestPath("AppData/Quillfern/Data/DocEffects/Modulator.txt"), "one\0two"sv);
    YModule module;
    EXPECT_EQ(module.LoadDocumentation("Modulator"), "");
    module.GetDocumentation().setName = "DocEffects";
    EXPECT_EQ(module.LoadDocumentation("Modulator"), "one\ntwo");
}
