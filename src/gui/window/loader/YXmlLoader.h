#pragma once

#include "gui/window/control/YControl.h"

#include <functional>

class YValue;

/// Builds controls, layouts and values from an XML description. Hand its root to a control's LoadAttributes():
///
///     <panel caption="Gain">
///         <top> <static text="Level"/> <knob id="level"> <value type="volume"/> </knob> </top>
///     </panel>
///
/// An element names a control or a layout; any other is skipped. The controls inside a layout element become children
/// of the described control and go into its newest layout, which after a nested layout element is the nested one.
///
/// The layouts, the value types and "control" are built in. Each layer of the toolkit registers its own controls at
/// start-up. Names ignore case and accents. User-interface thread only.
class YControl::YXmlLoader
{
public:
    /// Makes a child of `parent` with an empty name.
    using ControlCreator = std::function<YControl&(YControl& parent)>;

    /// Replaces any creator of that name.
    static void AddCreator(const YString& name, ControlCreator creator);

    /// Registers `T(&parent, "", arguments...)`.
    template <std::derived_from<YControl> T, typename... Arguments>
    static void AddCreator(const YString& name, Arguments... arguments)
    {
        AddCreator(name, [=](YControl& parent) -> YControl& { return parent.AddChild<T>(YString(), arguments...); });
    }

    /// Builds what the sub-elements describe. If one of them throws, what was built before stays.
    static void LoadChildren(YControl& parent, const YXMLItem& element, bool addToLayout);

    /// The value that an element describes; null if its "type" names none. Throws YException if it has no "type".
    static std::unique_ptr<YValue> CreateValue(const YXMLItem& element);
};
