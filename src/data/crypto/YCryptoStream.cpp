/*
 * Hands a key held in memory to the cipher's own ReadKey() through a temporary stream.
 */
#include "data/crypto/YCryptoStream.h"

#include "data/streams/YMemoryStream.h"

void YCryptoStream::ReadKeyFromMemory(const void* data, std::int32_t size, Key key)
{
    YMemoryStream source(data, size);
    ReadKey(source, key);
}
