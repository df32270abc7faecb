#pragma once

/// The rows that one column of a filled area covers, both inclusive; none where top lies below bottom.
struct YColumnSpan
{
    int top = 0;
    int bottom = -1;
};
