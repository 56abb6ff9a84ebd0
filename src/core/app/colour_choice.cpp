/*
 * Backs the colour and number choosers with plain state. The colour chooser keeps the caller's
 * colour apart from the working one, so cancel can hand it back. It also tracks which of the fixed
 * fields, if any, the working colour came from. The number chooser orders its bounds and keeps
 * every position inside them.
 */
#include "app/colour_choice.h"

#include <algorithm>
#include <utility>

namespace zam {

const std::array<TColour, TColourChoice::kFields>& TColourChoice::Fields()
{
    static const std::array<TColour, kFields> fields = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, //
        0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, //
        0x404040, 0x003060, 0x2020CF, 0x40C0C0, 0x600060, 0x006000, 0xA0A020, 0xA00000, //
        0x505050, 0x004080, 0x4040DF, 0x80E0E0, 0x804080, 0x009000, 0xA0A060, 0xE07070, //
        0x606060, 0x0060B0, 0x6060EF, 0x80FFFF, 0xC040C0, 0x00C000, 0xE0E080, 0xFF8000, //
        0xA0A0A0, 0x0080FF, 0x8080FF, 0xA0FFFF, 0xFFA0FF, 0x60FF60, 0xFFFF60, 0xFF0080, //
        0xD0D0D0, 0x80C0FF, 0xA0A0FF, 0xC0FFFF, 0xFFC0FF, 0x80FF80, 0xFFFFC0, 0xC08080, //
        0xF0F0F0, 0xB0E0FF, 0xD0D0FF, 0xE8FFFF, 0xFFEAFF, 0xE0FFE0, 0xFFFFE0, 0xFFC0C0, //
    };
    return fields;
}

// The top byte is masked off so a given colour can compare equal to a field entry. The first
// matching field is preselected; with no match the selection stays -1.
TColourChoice::TColourChoice(TColour given, std::string caption)
    : given_(given & 0xFFFFFF)
    , current_(given_)
    , caption_(caption.empty() ? std::string("Farbauswahl") : std::move(caption))
{
    const auto& f = Fields();
    auto it = std::find(f.begin(), f.end(), given_);
    if (it != f.end())
        selected_ = static_cast<int>(it - f.begin());
}

void TColourChoice::SelectField(int field)
{
    if (field < 0 || field >= kFields)
        return;
    selected_ = field;
    current_ = Fields()[static_cast<std::size_t>(field)];
}

void TColourChoice::SetMixer(int red, int green, int blue)
{
    // Each slider value is clamped to 0..255 before packing, red into the low byte and blue into
    // bits 16..23. So red 300, green -5, blue 128 gives 0x8000FF.
    auto c = [](int v) { return static_cast<TColour>(std::clamp(v, 0, 255)); };
    current_ = c(red) | (c(green) << 8) | (c(blue) << 16);
    selected_ = -1;
}

// Swapped bounds are put in order, so current 50 with max 0 and min 100 gives 0..100 with position
// 50. given keeps the unclamped value, which cancel returns.
TNumberChoice::TNumberChoice(int current, int max, int min)
    : minimum(std::min(min, max))
    , maximum(std::max(min, max))
    , position(std::clamp(current, minimum, maximum))
    , given(current)
{
}

// A tenth of the range, at least 1: 0..100 gives 10 and 0..5 gives 1.
int TNumberChoice::LargeStep() const { return std::max((maximum - minimum) / 10, 1); }

void TNumberChoice::Move(int to) { position = std::clamp(to, minimum, maximum); }

}
