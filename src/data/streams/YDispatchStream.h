#pragma once

#include "data/streams/YStream.h"

/// Base of the streams that pass their data on to a target stream, which they do not own.
class YDispatchStream : public YStream
{
public:
    bool IsOpen() override { return target_ != nullptr; }

protected:
    explicit YDispatchStream(YStream* target) : target_(target) {}

    YStream& Target() const
    {
        if (!target_)
            ThrowNotOpen();
        return *target_;
    }

private:
    YStream* target_;
};
