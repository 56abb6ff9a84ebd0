#pragma once

#include <cstdint>
#include <initializer_list>

namespace zam {

// What a file chooser does with the name chosen.
enum class TFileMode : std::uint8_t {
    Open, // a file to read; else a file to write
    CheckName, // the name must match the filter's patterns
    MustExist, // opening: a missing file is refused
    Ask, // opening: offer to create a missing file; saving: ask before overwriting
    NoOverwrite, // saving: an existing file is refused
    Folder, // a folder instead of a file
};

// The modes of one file choice.
class TFileModes {
public:
    constexpr TFileModes() = default;
    constexpr TFileModes(std::initializer_list<TFileMode> modes)
    {
        for (TFileMode m : modes)
            bits_ |= Bit(m);
    }
    constexpr bool Has(TFileMode m) const { return (bits_ & Bit(m)) != 0; }
    constexpr bool operator==(const TFileModes&) const = default;

private:
    static constexpr unsigned Bit(TFileMode m) { return 1U << static_cast<unsigned>(m); }
    unsigned bits_ = 0;
};

// Choosing a file to read that must exist, with a name of the filter: the
// common case.
inline constexpr TFileModes kOpenExisting { TFileMode::Open, TFileMode::CheckName, TFileMode::MustExist };

}
