#pragma once

#include "data/files/YFile.h"

#include <functional>
#include <map>

/// While one lives, YFile::GetSystemPath() asks the system only once for each folder, on the thread that made it.
///
/// For a piece of work such as opening an editor, which reads many files and during which the user's folders stay
/// where they are: the question takes Wine about 0.15 ms. Scopes on one thread nest, and the outermost one remembers
/// for them all; each thread remembers only what it asked for itself.
class YSystemPathScope
{
public:
    YSystemPathScope() noexcept;
    ~YSystemPathScope();

    YSystemPathScope(const YSystemPathScope&) = delete;
    YSystemPathScope& operator=(const YSystemPathScope&) = delete;

    /// The folder as the scope remembers it, else what `ask` answers, which the scope then remembers. What `ask`
    /// throws reaches the caller, and nothing is remembered.
    static YString Remember(YFile::SystemPath kind, const std::function<YString()>& ask);

private:
    std::map<YFile::SystemPath, YString> paths_; ///< used while this is the thread's outermost scope
};
