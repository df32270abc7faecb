#pragma once

#include "data/streams/YBufferingStream.h"

/// A buffering stream whose block transformation is a cipher.
///
/// The cipher streams exist for their data formats. They authenticate nothing and their generated keys follow
/// from the clock, so they must not be used to protect anything.
class YCryptoStream : public YBufferingStream
{
public:
    /// Which half of a key pair is meant. A symmetric cipher ignores it.
    enum class Key
    {
        Public,
        Private
    };

    virtual void SetKeyLength(std::int32_t bits) = 0;

    /// A symmetric cipher ignores `randomExponent`.
    virtual void GenerateKeys(bool randomExponent) = 0;

    virtual void WriteKey(YStream& target, Key key) const = 0;
    virtual void ReadKey(YStream& source, Key key) = 0;
    virtual void SetKey(const YString& text) = 0;

    void ReadKeyFromMemory(const void* data, std::int32_t size, Key key);

protected:
    using YBufferingStream::YBufferingStream;
};
