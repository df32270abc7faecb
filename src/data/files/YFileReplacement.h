#pragma once

#include "data/files/YStdFileStream.h"

/// Writes a file so that it is either the old one or the whole new one, whatever fails or is interrupted.
/// The bytes go to a temporary file beside the target, which takes the target's place on Commit().
///
///     YFileReplacement file(path);
///     document.Save(file);
///     file.Commit();
class YFileReplacement final : public YStdFileStream
{
public:
    /// The folder must exist; the file need not. Throws YException on failure.
    explicit YFileReplacement(const YString& path);

    /// Without a successful Commit(), discards what was written.
    ~YFileReplacement() override;

    /// Closes the stream and replaces the target. Throws YException, leaving the target as it was, if that or any
    /// earlier write failed; a target that stays in use is waited for up to ten seconds.
    void Commit();

    /// Removes the temporary files that replacements of the file, and of the files named after it (its name, a dot and
    /// more, as its backups are), left behind when they were cut short. Only for a file whose writers, and those of the
    /// files named after it, take turns through its YFileLock, and while holding it: then no other replacement is
    /// under way.
    static void RemoveLeftovers(const YString& path);

private:
    using YStdFileStream::Open;

    YString temporaryPath_; ///< empty once committed
};
