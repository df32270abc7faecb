#pragma once

class YXMLItem;

/// Throws YException, naming the attribute, for a signal generator preset with a number that is not finite or lies
/// outside its range, or with an unknown mode. What is absent passes: it loads as its default.
void CheckShapePreset(const YXMLItem& preset);
