#pragma once

class YControl;
class YString;

/// Writes the help of a control, usually a window, and of all that is in it as one HTML page. Its pictures go into the
/// folder "images" beside it, and a style sheet "styles.css" is put there unless there is one.
///
/// A failure is shown in an error box and gives false; an older page then stays.
[[nodiscard]] bool GenerateDocumentation(YControl& control, const YString& pagePath);
