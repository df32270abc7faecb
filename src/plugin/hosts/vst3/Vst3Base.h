#pragma once

#include <array>
#include <cstdint>

/// The binary interface between a VST 3 host and a plug-in on Windows x86-64.
///
/// An interface is a table of functions in the order of their declaration, after those of its base. So none may get a
/// virtual destructor, an overload or a function in between.
namespace Vst3
{
enum Result : uint32_t
{
    kResultOk = 0,
    kResultTrue = 0,
    kResultFalse = 1,
    kNotImplemented = 0x80004001,
    kNoInterface = 0x80004002,
    kInternalError = 0x80004005,
    kNotInitialized = 0x8000FFFF,
    kOutOfMemory = 0x8007000E,
    kInvalidArgument = 0x80070057,
};

using Bool = uint8_t;
using ParamID = uint32_t;
using String128 = char16_t[128];

/// Names an interface or a class.
struct Uid
{
    std::array<uint8_t, 16> bytes{};

    constexpr Uid() = default;

    /// The bytes lie as those of a Windows GUID.
    constexpr Uid(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth)
        : bytes{Byte(first, 0),  Byte(first, 1),  Byte(first, 2),  Byte(first, 3), Byte(second, 2), Byte(second, 3),
                Byte(second, 0), Byte(second, 1), Byte(third, 3),  Byte(third, 2), Byte(third, 1),  Byte(third, 0),
                Byte(fourth, 3), Byte(fourth, 2), Byte(fourth, 1), Byte(fourth, 0)}
    {
    }

    bool operator==(const Uid&) const = default;

private:
    static constexpr uint8_t Byte(uint32_t word, int index) { return static_cast<uint8_t>(word >> (8 * index)); }
};

struct FUnknown
{
    static constexpr Uid iid{0x00000000, 0x00000000, 0xC0000000, 0x00000046};

    /// A successful answer comes with a reference, which the caller releases.
    virtual Result queryInterface(const Uid* id, void** object) = 0;
    virtual uint32_t addRef() = 0;
    virtual uint32_t release() = 0;

protected:
    ~FUnknown() = default;
};

/// Answers queryInterface() with the first of `faces` whose interface has the wanted id.
template <typename... Interfaces>
Result AnswerQuery(const Uid* id, void** object, Interfaces*... faces)
{
    if (object == nullptr)
        return kInvalidArgument;

    *object = nullptr;
    const auto offer = [&]<typename Interface>(Interface* face) {
        if (*id != Interface::iid)
            return false;
        face->addRef();
        *object = face;
        return true;
    };
    return id != nullptr && (offer(faces) || ...) ? kResultOk : kNoInterface;
}
} // namespace Vst3
