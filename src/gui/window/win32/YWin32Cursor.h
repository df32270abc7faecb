#pragma once

#include "core/object/YObject.h"

#include <windows.h>

class YCursor;

/// The system's cursor for a YCursor.
class YWin32Cursor final : public YObject
{
public:
    /// Throws YException if the system refuses.
    explicit YWin32Cursor(const YCursor& cursor);
    ~YWin32Cursor() override;

    YWin32Cursor(const YWin32Cursor&) = delete;
    YWin32Cursor& operator=(const YWin32Cursor&) = delete;

    HCURSOR GetHandle() const noexcept { return handle_; }

private:
    HCURSOR handle_;
};
