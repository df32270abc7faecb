/*
 * Enumerations of icons, pictures, cursors, fonts and colours, each followed by the names that
 * stand for its values in text. No enumerator has an explicit value, so they count from 0, and the
 * place of a name in its table is the number of its enumerator. An enumerator and its name must
 * therefore be added, moved or removed together, as the compiler does not compare the two lists.
 */
#pragma once

#include "values/enums/EnumNames.h"

/// The built-in icons.
enum class YStdIcon : std::int32_t
{
    // Being 0, this is also what ParseEnumName() gives for an unknown icon name;
    // TryParseEnumName() tells the two cases apart.
    Left,
    Right,
    Up,
    Down,
    Add,
    Delete,
    MoveUp,
    MoveDown,
    Duplicate,
    Report,
    List,
    Eye,
    Plus,
    Minus,
    Mul,
    Div,
    Close,
    Maximize,
    Unmaximize,
    Minimize,
    Help,
    Collapse,
    Load,
    Save,
    SaveAs,
    DeleteFile,
    Directory,
    DirectoryUp,
    Cancel,
    Ok,
    Default,
    Enable,
    Pencil,
    Selector,
    Eraser,
    Arrow,
    ClipboardCopy,
    ClipboardPaste,
    Process,
    Play,
    Pause,
    ZoomIn,
    ZoomOut,
    ZoomDefault,
    Bullet1,
    Bullet2,
    Bullet3,
    CheckBoxOff,
    CheckBoxOn,
    CheckBoxGrayed,
    Www,
    Mail,
    Phone,
};

// Eye has the value 11, so GetEnumName() reads entry 11, "eye".
template <>
inline constexpr auto kEnumNames<YStdIcon> = EnumNames(
    "left", "right", "up", "down", "add", "delete", "moveup", "movedown", "duplicate", "report", "list", "eye", "plus",
    "minus", "mul", "div", "close", "maximize", "unmaximize", "minimize", "help", "collapse", "load", "save", "saveas",
    "deletefile", "directory", "directoryup", "cancel", "ok", "default", "enable", "pencil", "selector", "eraser",
    "arrow", "clipboardcopy", "clipboardpaste", "process", "play", "pause", "zoomin", "zoomout", "zoomdefault",
    "bullet1", "bullet2", "bullet3", "checkboxoff", "checkboxon", "checkboxgrayed", "www", "mail", "phone");

/// The built-in pictures.
enum class YStdBitmap : std::int32_t
{
    Yes,
    No,
    Notice,
    Question,
    Exclamation,
};

// The size of this table becomes kEnumCount, so a YValueEnum of pictures offers the indices 0 to
// 4.
template <>
inline constexpr auto kEnumNames<YStdBitmap> = EnumNames("yes", "no", "notice", "question", "exclamation");

/// The mouse cursors.
enum class YStdCursor : std::int32_t
{
    Arrow,
    Wait,
    Cross,
    IBeam,
    Link,
    // The value 5 here, but 1 in YStdBitmap: the enumerations are scoped, so they can share a name
    // without sharing its number.
    No,
    Pen,
    Eraser,
    Selection,
    Move,
    Size,
    ArrowUD,
    ArrowLR,
    Hollow,
};

template <>
inline constexpr auto kEnumNames<YStdCursor> = EnumNames("arrow", "wait", "cross", "ibeam", "link", "no", "pen",
                                                         "eraser", "selection", "move", "size", "arrowud", "arrowlr",
                                                         "hollow");

/// The fonts of a style. Controls name one of these, never a typeface.
enum class YStdFont : std::int32_t
{
    Normal,
    Bold,
    Italic,
    Small,
    Large1,
    Large2,
    Large3,
    Large4,
};

template <>
inline constexpr auto kEnumNames<YStdFont> = EnumNames("normal", "bold", "italic", "small", "large1", "large2",
                                                       "large3", "large4");

/// The colours of a style.
enum class YStdColor : std::int32_t
{
    Text,
    Shape,
    Highlight,
    Light,
    Dark,
    Red,
    Green,
    Blue,
};

template <>
inline constexpr auto kEnumNames<YStdColor> = EnumNames("text", "shape", "highlight", "light", "dark", "red", "green",
                                                        "blue");
