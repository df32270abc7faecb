#pragma once

/// The root of classes that are deleted through a base pointer or owned by a YVariant.
class YObject
{
public:
    virtual ~YObject() = default;

protected:
    YObject() = default;
    YObject(const YObject&) = default;
    YObject& operator=(const YObject&) = default;
};
