#pragma once

namespace prim
{
/// One value of an interleaved complex array.
template <class T>
struct Interleaved
{
    T re;
    T im;
};
} // namespace prim
