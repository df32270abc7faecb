#pragma once

#include "data/files/YStdFileStream.h"

/// The process's standard input and output as one stream. They belong to the host, so they are never closed.
class YConsoleStream final : public YStdFileStream
{
public:
    explicit YConsoleStream(std::FILE* input = stdin, std::FILE* output = stdout) { Adopt(input, output, {}); }
    ~YConsoleStream() override { Abandon(); }

    void Close() override { Abandon(); }

    /// A line that does not fit arrives in pieces, each of which counts as complete.
    YLineStatus ReadLineBuffer(char* buffer, int32_t capacity) override;

    /// These go through the run-time library's wide output, which converts to the console's encoding.
    void WriteText(const YString& text) override;
    void WriteTextLine(const YString& text) override;
};
