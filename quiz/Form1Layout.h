/*
 * Holds the quiz window as compile-time data: the font and colour constants feed the control
 * array, and the form description joins that array to the window's own settings. Form1 hands the
 * description to its base class and then looks the controls up by the names given here. The
 * verdict rules and the event bindings use the same names as strings, so a rename here has to be
 * repeated there.
 */
#pragma once

// The quiz window as it is stored: three framed questions, the verdict button,
// the result label and the hidden exit in the top-right corner.
// Positions in twips (15 a pixel); inside a frame, from the frame's top-left corner.

#include "startup/forms/Description.h"

#include <array>

namespace quiz {

using forms::Kind;

// Sizes are in points: at 96 dots per inch, 9.75 comes to 9.75 * 96 / 72 = 13 pixels, and the 24
// and 27.75 below come to 32 and 37.
inline constexpr forms::Font frameCaptionFont{
    .face = "MS Sans Serif", .points = 9.75, .weight = forms::fontWeightBold, .italic = true};
inline constexpr forms::Font questionFont{.face = "MS Sans Serif", .points = 24};
inline constexpr forms::Font verdictFont{
    .face = "Times New Roman", .points = 27.75, .weight = forms::fontWeightBold, .italic = true};

// Red sits in the lowest byte and blue in the third, the reverse of RRGGBB: orange, 0x000080FF, is
// red FF, green 80, blue 00.
inline constexpr forms::Colour blue = 0x00FF0000;
inline constexpr forms::Colour red = 0x000000FF;
inline constexpr forms::Colour darkBlue = 0x00C00000;
inline constexpr forms::Colour veryLightYellow = 0x00C0FFFF;
inline constexpr forms::Colour lightYellow = 0x0080FFFF;
inline constexpr forms::Colour yellow = 0x0000FFFF;
inline constexpr forms::Colour orange = 0x000080FF;
inline constexpr forms::Colour green = 0x0000FF00;

// Each rect is left, top, width, height. Option1 is 16, 96, 441, 41 in pixels; Frame1 adds its own
// 8, 8, which puts the button at 24, 104 in the window, and the poller's click at 244, 124 lands
// in its middle. The container also decides which options compete, since an option's value is the
// selection within its frame. Tab indexes run from 0 to 17 without a repeat and do not follow the
// array order.
inline constexpr auto form1Controls = std::to_array<forms::ControlSpec>({
    {.name = "Frame1", .kind = Kind::Frame, .caption = u"Вопрос1", .backColor = red, .foreColor = darkBlue,
     .rect = {120, 120, 6975, 3255}, .tabIndex = 0, .font = frameCaptionFont},
    {.name = "Label1", .kind = Kind::Label, .container = "Frame1", .caption = u"Ты любишь морковку?",
     .backColor = darkBlue, .rect = {240, 240, 6615, 1335}, .tabIndex = 13, .font = questionFont},
    {.name = "Option1", .kind = Kind::OptionButton, .container = "Frame1", .caption = u"Да",
     .backColor = veryLightYellow, .rect = {240, 1440, 6615, 615}, .tabIndex = 1},
    {.name = "Option2", .kind = Kind::OptionButton, .container = "Frame1", .caption = u"Нет",
     .backColor = lightYellow, .rect = {240, 2040, 6615, 495}, .tabIndex = 2},
    {.name = "Option3", .kind = Kind::OptionButton, .container = "Frame1", .caption = u"Если только она гнилая",
     .backColor = yellow, .rect = {240, 2520, 6615, 615}, .tabIndex = 3},

    {.name = "Frame2", .kind = Kind::Frame, .caption = u"Вопрос2", .backColor = red, .foreColor = darkBlue,
     .rect = {120, 3480, 6975, 3255}, .tabIndex = 4, .font = frameCaptionFont},
    {.name = "Label2", .kind = Kind::Label, .container = "Frame2", .caption = u"Ты проходишь в дверной проём?",
     .backColor = darkBlue, .rect = {240, 360, 6615, 1215}, .tabIndex = 14, .font = questionFont},
    {.name = "Option4", .kind = Kind::OptionButton, .container = "Frame2", .caption = u"Да",
     .backColor = veryLightYellow, .rect = {240, 1440, 6615, 615}, .tabIndex = 5},
    {.name = "Option5", .kind = Kind::OptionButton, .container = "Frame2", .caption = u"Нет",
     .backColor = lightYellow, .rect = {240, 2040, 6615, 495}, .tabIndex = 6},
    {.name = "Option6", .kind = Kind::OptionButton, .container = "Frame2", .caption = u"Только с куском стены",
     .backColor = yellow, .rect = {240, 2520, 6615, 615}, .tabIndex = 7},

    {.name = "Frame3", .kind = Kind::Frame, .caption = u"Вопрос3", .backColor = red, .foreColor = darkBlue,
     .rect = {120, 6840, 6975, 3255}, .tabIndex = 8, .font = frameCaptionFont},
    {.name = "Label3", .kind = Kind::Label, .container = "Frame3", .caption = u"Ты любишь прыгать?",
     .backColor = darkBlue, .rect = {120, 480, 6735, 975}, .tabIndex = 9, .font = questionFont},
    {.name = "Option7", .kind = Kind::OptionButton, .container = "Frame3", .caption = u"Да",
     .backColor = veryLightYellow, .rect = {120, 1320, 6735, 615}, .tabIndex = 10},
    {.name = "Option8", .kind = Kind::OptionButton, .container = "Frame3", .caption = u"Нет",
     .backColor = lightYellow, .rect = {120, 1920, 6735, 615}, .tabIndex = 11},
    {.name = "Option9", .kind = Kind::OptionButton, .container = "Frame3", .caption = u"Головой бьюсь об потолок",
     .backColor = yellow, .rect = {120, 2520, 6735, 495}, .tabIndex = 12},

    {.name = "Command1", .kind = Kind::CommandButton, .caption = u"Подвести итоги", .backColor = orange,
     .rect = {7920, 720, 6855, 1695}, .tabIndex = 15, .font = verdictFont},
    {.name = "Label4", .kind = Kind::Label, .backColor = green, .rect = {7560, 3480, 7215, 5415}, .tabIndex = 16,
     .font = verdictFont},
    // The hidden exit: no caption, no border, the window's own blue.
    {.name = "Label5", .kind = Kind::Label, .backColor = blue, .rect = {13920, 0, 1335, 615}, .tabIndex = 17},
});

// The client size is 1016 x 741 pixels, the exact size by which the poller recognises this window,
// so a change here has to be made there too.
inline constexpr forms::FormSpec form1Description{
    .name = "Form1",
    .caption = u"Тест на Хрумзика",
    .backColor = blue,
    .borderStyle = forms::BorderStyle::FixedSingle,
    .controlBox = false,
    .minButton = false,
    .maxButton = false,
    .startUpPosition = forms::StartUpPosition::CenterScreen,
    .clientSize = {15240, 11115},
    .icon = ":/assets/form1.ico",
    .controls = form1Controls,
};

// Evaluated by the compiler, so a description that fails the check stops the build.
static_assert(forms::check::wellFormed(form1Description));

} // namespace quiz
