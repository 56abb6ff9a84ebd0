#pragma once

#include "platform/colour.h"

#include <array>
#include <string>

namespace zam {

// The colour chooser (TColDlg): 64 fields in eight rows of eight and a mixer
// of three sliders. The caller's colour comes back on cancel.
class TColourChoice {
public:
    static constexpr int kFields = 64;
    static const std::array<TColour, kFields>& Fields();

    explicit TColourChoice(TColour given, std::string caption = "");
    const std::string& Caption() const { return caption_; }
    // The field whose colour is the given one, -1 when none.
    int Selected() const { return selected_; }
    TColour Current() const { return current_; }
    int Red() const { return static_cast<int>(current_ & 0xFF); }
    int Green() const { return static_cast<int>((current_ >> 8) & 0xFF); }
    int Blue() const { return static_cast<int>((current_ >> 16) & 0xFF); }

    void SelectField(int field);
    // Moving a slider releases the selected field.
    void SetMixer(int red, int green, int blue);
    TColour Result(bool ok) const { return ok ? current_ : given_; }
    bool Changed(bool ok) const { return Result(ok) != given_; }

private:
    TColour given_;
    TColour current_;
    int selected_ = -1;
    std::string caption_;
};

// The number chooser (TScrEdWDlg): a slider from minimum to maximum.
struct TNumberChoice {
    int minimum = 0, maximum = 100, position = 0;
    TNumberChoice(int current, int max, int min);
    int SmallStep() const { return 1; }
    int LargeStep() const;
    void Move(int to);
    // OK returns the position, cancel the value the chooser was opened with.
    int Result(bool ok) const { return ok ? position : given; }
    int given = 0;
};

}
