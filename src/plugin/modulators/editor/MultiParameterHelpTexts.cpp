// The help texts of the multiparameter editor and of the multiparameter buttons, as users know them.

#include "plugin/modulators/editor/MultiParameterHelpTexts.h"
#include "plugin/modulators/editor/ModulatorHelpTexts.h"

#include <algorithm>
#include <iterator>

namespace
{
// Pairs the name a control asks by with its help. Both members are plain pointers rather than
// owning strings, so the table can be a compile-time constant, and the pointer handed to a caller
// stays valid for the whole run of the program, since it refers to a string literal.
struct ControlText
{
    // Compared character by character, including case: "add" and "multiparam" are lower case here
    // while "Menu" and "Load" are not, and asking for "menu" finds no row. The key has to be a
    // real, null-terminated string, because the comparison reads it up to its terminator.
    const char* key;
    // Help markup, with tags such as name, reference, value and example, and images that are named
    // by their icon. The texts are raw literals, so quotes and backslashes need no escaping, but a
    // closing parenthesis directly followed by a double quote ends the literal and must not occur
    // inside a text.
    const char* help;
};

// The array takes its size from the rows, so a new control needs one more row and no other change.
// Order matters only between equal keys, where the first row wins and a later one is never
// reached. A row also takes precedence over a modulator text of the same key: adding a "Value" row
// here would replace the shared text for the multiparameter editor, while callers that ask
// GetModulatorHelp directly would go on getting the modulator's.
constexpr ControlText
    kControlTexts
        [] =
            {
                {"multiparam",
                 R"(<name>Multiparameter button</name> displays settings of the multiparameter. Click on it using your right mouse button or use the <reference><img icon=pencil> button</reference> to display additional menu with learning capabilities - <reference>Learn</reference> activates the learning mode, <reference>Clear & learn</reference> also deletes all associated parameters and then activates the learning mode. After that every parameter you touch will be associated to the modulator including the range you moved. Learning mode is then stopped by clicking the modulator button.)"},
                {"Menu",
                 R"(<name><img icon=Pencil> button</name> shows <reference>smart learn</reference> menu. You can also use right mouse button. In smart learn mode the multiparameter does not work and rather records your actions. You can use every automatable parameter and use it normally. When you change a parameter, the plugin associates it with the multiparameter and also records the interval of values you set.<p><example>For example, to record a frequency slider and make a multiparameter control it from 1Hz to 10Hz, just enable the smart learn mode, click the slider and move it from 1Hz to 10Hz. Then disable the learning mode by clicking on the button.</example><p>The multiparameter menu also contains items for reordering - this can be useful for creating active-presets. Note that this feature can cause problems when the multiparameter controls other multiparameters, these associations won't be preserved.)"},
                {"Name",
                 R"(<name>Name</name> specifies name of the parameter, which is shown on the multiparameter button. Named multiparameters also become the parameters of the active presets: outside the edit mode they are the controls of the active presets panel. If the name begins with *, the multiparameter keeps its name but stays hidden from that panel.)"},
                {"Group",
                 R"(<name>Group</name> can be used to put some multiparameters into the same group, which results in placing them in the same panel on the active preset editor.)"},
                {"Mode",
                 R"(<name>Mode</name> controls the behaviour of the multiparameter. <value>Normal</value> mode moves all the parameters through their ranges as the multiparameter value goes from 0% to 100%. <value>Switch</value> mode makes the multiparameter a button: clicking it moves the parameters from one end of their ranges to the other, taking the <reference>Switch time</reference>. <value>Trigger</value> mode also makes it a button, which moves the parameters to the other end and back again each time you click it. <value>Banks</value> mode stores settings of all the parameters in banks and moves between the banks as the value goes from 0% to 100%.)"},
                {"ValueMode",
                 R"(<name>Value mode</name> controls units displayed on the multiparameter. <value>Percents</value> shows the value from 0% to 100%, or the bank number in banks mode. <value>By first parameter</value> shows the value of the first parameter in the list in its own units, so that the multiparameter can be used as a better control of that parameter.)"},
                {"SwitchTime",
                 R"(<name>Switch time</name> defines time needed to switch from the minimum value to the maximum one, or conversely. It is used only in <value>switch</value> and <value>trigger</value> modes.)"},
                {"SetDefault",
                 R"(<name>Set current value as default</name> stores current value as default one for the multiparameter.)"},
                {"Info",
                 R"(<name>Edit information about the multiparameter</name> lets you describe what the multiparameter does. The text is shown as the help of its control in the active presets panel.)"},
                {"MultiParamParameters",
                 R"(<name>Parameters panel</name> configures how the multiparameter assigns values to the target parameters.)"},
                {"add",
                 R"(<name><img icon=add> button</name> adds a parameter to the list of controlled parameters. Alternatively you can use the learn feature available by right clicking the multiparameter button for example.)"},
                {"Parameter",
                 R"(<name>Parameter</name> defines target parameter being controlled. The set contains all automatable parameters.)"},
                {"Interpolate",
                 R"(<name>Interpolate values</name> controls if the parameter value will be interpolated between banks or if it will take the value from the nearest bank.<p><example>For example, when bank A holds 10% and bank B 50%, the multiparameter standing in the middle between them sets the parameter to 30% with interpolation, and to 10% or 50%, whichever bank is nearer, without it.</example> Switch it off for parameters that only make sense at the values you stored, such as modes or switches.)"},
                {"Banks",
                 R"(<name>Bank control panel</name> contains tools to access the banks between which the multiparameter is interpolating. The typical workflow is to set the parameters the way you want the first bank to sound and click its <img icon=save> button, then set them for the second bank and save it, and so on. The <img icon=load> button of a bank brings its settings back, so you can adjust them and save them again.)"},
                {"BankCount",
                 R"(<name>Number of banks</name> controls the number of settings the multiparameter stores for all parameters. Note that changing it changes the behaviour of the multiparameter: the same value then stands for another place between the banks.)"},
                {"SortUp",
                 R"(<name><img icon=up> Sort banks button</name> reorders the banks so that values of selected parameters are increasing.)"},
                {"SortDown",
                 R"(<name><img icon=down> Sort banks button</name> reorders the banks so that values of selected parameters are decreasing.)"},
                {"Reverse",
                 R"(<name>Reverse button</name> reverses the order of banks, so that the first bank contains values of the previously last one and vice versa.)"},
                {"Auto-gain",
                 R"(<name>Auto-gain button</name> automatically sets up main plugin gain to ensure all banks provide similar output loudness. For this to work the main gain parameter must be one of the parameters of the multiparameter, and the playback has to run while the plugin measures each bank, a few seconds for every one of them.)"},
                {"Load",
                 R"(<name><img icon=load> button</name> loads the bank settings by setting all associated parameters to the values in particular bank.)"},
                {"Save",
                 R"(<name><img icon=save> button</name> saves the bank settings by storing current values of all associated parameters into the particular bank.)"},
                {"Random", R"(<name>R button</name> loads random settings to the bank.)"},
                {"Process",
                 R"(<name><img icon=Process> button</name> provides some additional options related to the bank.)"},
};
} // namespace

// Looks through this file's table first and asks the modulator's texts only for a key that has no
// row here, so the two sources never need to be merged. The caller must not free or change the
// result. The text comes back as it is written in the table, untranslated, so a caller that shows
// it in the user's language has to translate it itself. The key is needed only during the call and
// may be a view of a temporary string.
const char* GetMultiParameterHelp(std::string_view key)
{
    // A linear scan is enough for a table this small, which is read for help texts and not for
    // audio. Since the left side is a string view, the comparison is of contents and not of
    // addresses, so a key built at run time matches too. The table is a named object with static
    // storage, so the iterator stays usable after the search.
    const auto found = std::ranges::find_if(kControlTexts, [&](const ControlText& entry) { return key == entry.key; });
    // The end has to be tested before the iterator is followed, as it points past the last row
    // when nothing matched. For "Reverse" the search stops at that row and its help is returned;
    // for "Value" it runs through to the end, and the same key goes on to GetModulatorHelp, whose
    // answer is returned unchanged.
    return found == std::end(kControlTexts) ? GetModulatorHelp(key) : found->help;
}
