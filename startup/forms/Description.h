#pragma once

// A window's stored description: what the forms runtime builds a window and its
// controls from. Written in the units the layouts are drawn in (twips, points,
// colours as 0x00BBGGRR); the runtime converts them in one place.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace forms {

using Twips = int;
inline constexpr Twips twipsPerPixel = 15;

// 0x00BBGGRR: red in the low byte, blue in the high one.
using Colour = std::uint32_t;

struct Rect {
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
};

struct Size {
    Twips width = 0;
    Twips height = 0;
};

inline constexpr int fontWeightNormal = 400;
inline constexpr int fontWeightBold = 700;
inline constexpr int charsetCyrillic = 204;

struct Font {
    std::string_view face = {};
    double points = 8.25;
    int weight = fontWeightNormal;
    bool italic = false;
    int charset = charsetCyrillic;
};

enum class Kind { Frame, Label, OptionButton, CommandButton, Timer };

enum class BackStyle { Opaque, Transparent };

struct ControlSpec {
    std::string_view name = {};
    Kind kind = Kind::Label;
    std::string_view container = {}; // empty: the window itself
    std::u16string_view caption = {};
    std::optional<Colour> backColor = {}; // unset: the runtime's default for the kind
    std::optional<Colour> foreColor = {};
    Rect rect = {};
    int tabIndex = 0;
    std::optional<Font> font = {}; // unset: the runtime's default font
    BackStyle backStyle = BackStyle::Opaque;
    int interval = 0; // timers, in milliseconds
    bool enabled = true;
};

enum class BorderStyle { None = 0, FixedSingle = 1, Sizable = 2 };

enum class StartUpPosition { Manual = 0, CenterOwner = 1, CenterScreen = 2, WindowsDefault = 3 };

struct FormSpec {
    std::string_view name = {};
    std::u16string_view caption = {};
    std::optional<Colour> backColor = {}; // unset: the desktop's button-face colour
    BorderStyle borderStyle = BorderStyle::Sizable;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    bool showInTaskbar = true;
    StartUpPosition startUpPosition = StartUpPosition::WindowsDefault;
    Size clientSize = {};
    std::string_view icon = {};    // embedded resource path, empty: no icon
    std::string_view picture = {}; // embedded resource path, empty: no picture
    std::span<const ControlSpec> controls = {};
};

// Compile-time checks that a layout table can be read as the layouts were drawn.
namespace check {

constexpr bool wholePixels(Twips t) { return t % twipsPerPixel == 0; }

constexpr bool wholePixels(const Rect &r)
{
    return wholePixels(r.left) && wholePixels(r.top) && wholePixels(r.width) && wholePixels(r.height);
}

constexpr bool wholePixels(const FormSpec &form)
{
    return wholePixels(form.clientSize.width) && wholePixels(form.clientSize.height)
        && std::ranges::all_of(form.controls, [](const ControlSpec &c) { return wholePixels(c.rect); });
}

constexpr bool uniqueNames(std::span<const ControlSpec> controls)
{
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (controls[i].name == controls[j].name)
                return false;
    return true;
}

// A control may only sit in a frame that comes before it in the table.
constexpr bool containersComeFirst(std::span<const ControlSpec> controls)
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].container.empty())
            continue;
        bool found = false;
        for (std::size_t j = 0; j < i; ++j)
            found = found || (controls[j].name == controls[i].container && controls[j].kind == Kind::Frame);
        if (!found)
            return false;
    }
    return true;
}

constexpr bool wellFormed(const FormSpec &form)
{
    return wholePixels(form) && uniqueNames(form.controls) && containersComeFirst(form.controls);
}

} // namespace check
} // namespace forms
