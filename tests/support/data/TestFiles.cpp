#include "support/data/TestFiles.h"

#include "data/files/YFile.h"
#include "data/files/YStdFileStream.h"
#include "support/TestFolder.h"

YString TestPath(const YString& relative)
{
    // Under Wine the folder has a drive of its own; natively it is drive C:.
    const YString folder = YString::FromUtf8(TestFolder().string());
    return YFile::CombinePath(folder[1] == u':' ? YFile::MakeAbsolutePath(folder) : "C:", relative);
}

void WriteTestFile(const YString& path, std::string_view bytes)
{
    YFile::CreatePath(YFile::ExtractPath(path));
    YStdFileStream file(path, YFileMode::Create);
    file.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    file.Close();
}

std::string ReadTestFile(const YString& path)
{
    YStdFileStream file(path, YFileMode::Read);
    std::string bytes(static_cast<size_t>(file.GetSize()), '\0');
    file.ReadExactly(bytes.data(), static_cast<int32_t>(bytes.size()));
    return bytes;
}
