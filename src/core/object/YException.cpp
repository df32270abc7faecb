/*
 * Builds exceptions whose UTF-8 text is made once, at construction, so that what() only returns a
 * stored pointer.
 */
#include "core/object/YException.h"

YException::YException(YString messageText, YErrorCode errorCode) : YException({}, std::move(messageText), errorCode)
{
}

// Members are initialised in declaration order, so what_ is converted from the filled `message`,
// not from the moved-out parameter.
YException::YException(YString titleText, YString messageText, YErrorCode errorCode)
    : title(std::move(titleText)), message(std::move(messageText)), code(errorCode), what_(message.ToUtf8())
{
}

void ThrowNotImplemented(const YString& service)
{
    ThrowError(YErrorCode::NotImplemented, "Service \"{0}\" is not implemented.", service);
}

void ThrowInvalidFileContents(const YString& detail)
{
    throw YException(TranslateText("Invalid file contents. ") + TranslateText(detail), YErrorCode::InvalidData);
}
