#pragma once

#include "startup/forms/Form.h"

#include <array>

namespace splash {

// The splash window as it is stored: the cartoon at its own size, the red
// title across it, and the timer that hands over to the quiz window.
// Positions in twips (15 a pixel).
inline constexpr forms::Font titleFont{
    .face = "Mistral", .points = 48, .weight = forms::fontWeightBold, .italic = true};

inline constexpr auto form2Controls = std::to_array<forms::ControlSpec>({
    {.name = "Timer1", .kind = forms::Kind::Timer, .interval = 4000},
    {.name = "Label1", .kind = forms::Kind::Label, .caption = u"Тест: Похож ли ты на Хрумзика",
     .foreColor = 0x000000FF, .rect = {0, 3480, 7695, 2775}, .tabIndex = 0, .font = titleFont,
     .backStyle = forms::BackStyle::Transparent},
});

// The client area is one pixel wider than the picture: the window's own back
// colour shows in a strip down its right edge.
inline constexpr forms::FormSpec form2Description{
    .name = "Form2",
    .caption = u"Form2",
    .borderStyle = forms::BorderStyle::None,
    .showInTaskbar = false,
    .startUpPosition = forms::StartUpPosition::CenterScreen,
    .clientSize = {7695, 9645},
    .picture = ":/assets/splash.bmp",
    .controls = form2Controls,
};

static_assert(forms::check::wellFormed(form2Description));

} // namespace splash

// The splash window.
class Form2 final : public forms::Form {
public:
    static constexpr const forms::FormSpec &description = splash::form2Description;

    Form2();

    forms::Timer &Timer1;
    forms::Label &Label1;
};
