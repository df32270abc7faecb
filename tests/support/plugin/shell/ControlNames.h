#pragma once

#include <string>

/// A qualified name, in which the name of each control that was given none stands as "#": such a control is numbered as
/// it is made, and so differently in each instance of an editor.
std::string Unnumbered(const std::string& qualifiedName);
