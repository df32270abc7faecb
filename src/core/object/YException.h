#pragma once

#include "core/text/YString.h"
#include "core/text/YStringFormatter.h"

#include <exception>

enum class YErrorCode : std::uint32_t
{
    General = 0,
    NotImplemented = 1, ///< an operation that the object does not provide
    InvalidArgument = 2,
    InvalidData = 0x100,    ///< invalid or missing data, or a failed read or write
    CannotOpen = 0x101,     ///< a file or a compressor could not be opened or created
    NotInitialized = 0x102, ///< an object was used before it was initialised
    Network = 0x200,        ///< a socket, name-resolution or connection failure
    InvalidHttpReply = 0x201,
    Graphics = 0x300,
};

/// The one exception that framework code throws, usually through ThrowError().
class YException : public std::exception
{
public:
    /// Takes the message as it is: already translated and formatted.
    explicit YException(YString messageText, YErrorCode errorCode = YErrorCode::General);
    YException(YString titleText, YString messageText, YErrorCode errorCode);

    /// The message in UTF-8.
    [[nodiscard]] const char* what() const noexcept override { return what_.c_str(); }

    YString title;
    YString message;
    YErrorCode code;

private:
    std::string what_;
};

/// Throws a YException with the translated pattern: `ThrowError(YErrorCode::CannotOpen, "No file {0}.", name)`.
/// Without arguments the text is not treated as a pattern.
template <typename... Arguments>
[[noreturn]] void ThrowError(YErrorCode code, const YString& pattern, const Arguments&... arguments)
{
    if constexpr (sizeof...(arguments) == 0)
    {
        throw YException(TranslateText(pattern), code);
    }
    else
    {
        throw YException(FormatText(pattern, arguments...), code);
    }
}

template <typename... Arguments>
[[noreturn]] void ThrowError(const YString& pattern, const Arguments&... arguments)
{
    ThrowError(YErrorCode::General, pattern, arguments...);
}

/// Throws `Service "<service>" is not implemented.`
[[noreturn]] void ThrowNotImplemented(const YString& service);

/// Throws "Invalid file contents. " followed by the translated `detail`.
[[noreturn]] void ThrowInvalidFileContents(const YString& detail = {});
