#pragma once

#include "core/object/YVariant.h"

#include <array>
#include <cstdint>

// An effect and its host talk in numbered commands. Every library exports the function that reaches its effect, so
// the numbers and the layout of the arguments are fixed.

/// Integers are read from the low 32 bits of a cell; a real number travels as a pointer to a double.
using YCommandArguments = std::array<YVariant, 4>;

/// From the host to the effect. Any other number answers kUnknownCommand.
enum class YPluginCommand : std::uint64_t
{
    Connect = 0, ///< (host object, YPluginCallback) -> the effect
    Destroy = 1,
    GetDescription = 2, ///< -> YPluginDescription*
    HostConnected = 3,
    ParameterChanged = 4,      ///< (index)
    CreateEditorControls = 5,  ///< (YControl*)
    DestroyEditorControls = 6, ///< (YControl*)
    GetObject = 7,             ///< -> the effect
    Store = 11,                ///< (YXMLItem*)
    Load = 12,                 ///< (YXMLItem*)
    Ping = 13,                 ///< does nothing and answers 0
    Randomize = 15,            ///< (amount)

    Prepare = 100, ///< (channel count, sample rate)
    Process = 101, ///< (YBlockTime*, inputs, outputs, frames)
    IsSilent = 102,
    GetLatency = 103,
    ProcessSilence = 104, ///< (frames)
    GetTailLength = 105,
    ProcessUpdate = 106,
    PrepareGUI = 107,
};

/// From the effect to its host. Any other number answers kUnknownCommand.
enum class YHostRequest : std::uint64_t
{
    StateEdited = 1,          ///< the user changed something that is no parameter
    AllParametersChanged = 2, ///< values or enabled flags; the editor shows them again
    ParameterChanged = 3,     ///< (index); a negative index asks for a new layout
    DestroyTemporaryParameters = 4,
    RebuildParameters = 5,
    ConnectEditors = 6,
    MaxBlockSizeChanged = 7,
    RoomToCopy = 8, ///< what a copy of the running state takes may have grown (YAudioEffectPlugin::AskRoomToCopy())
};

inline constexpr std::int64_t kUnknownCommand = -1;

/// Both directions have this form. A null `object` makes an interface function create its effect first.
using YPluginCallback = std::int64_t (*)(void* object, std::uint64_t command, YCommandArguments* arguments);
using YPluginInterface = YPluginCallback;

inline int IntegerArgument(const YVariant& cell) noexcept
{
    return static_cast<std::int32_t>(cell.AsInt());
}

inline std::int64_t PointerResult(const void* pointer) noexcept
{
    return reinterpret_cast<std::intptr_t>(pointer);
}
