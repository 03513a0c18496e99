// The fourteen entry boxes Edit1..Edit14, in one table: the quantity each one holds and where the
// problem state keeps it, its name (the report's key, and the batch option "--" + name), what it
// means, and the text it starts with. The window, the batch options, the data entry and the report
// all read it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "problem/problem_state.h"

namespace kurvo {

struct EntryBox {
    int number;            // k of Edit k
    const char* name;      // A1 … A9, eps, N, C, D, n
    const char* meaning;
    const char* preset;    // the box's text at start-up
    int32_t ProblemState::*integer;  // where an integer quantity goes; null for eps
    bool readForPoints;    // a fit of the user's points reads it too (eps and n)

    std::string Option() const { return std::string("--") + name; }
};

inline constexpr int kCoefficientCount = 9;  // A1 … A9 are Edit1 … Edit9

inline constexpr std::array<EntryBox, kEditCount> kEntryBoxes{{
    {1, "A1", "amplitude of the sine term", "0", &ProblemState::A1, false},
    {2, "A2", "frequency of the sine term", "0", &ProblemState::A2, false},
    {3, "A3", "amplitude of the cosine term", "0", &ProblemState::A3, false},
    {4, "A4", "frequency of the cosine term", "0", &ProblemState::A4, false},
    {5, "A5", "factor of the exponential term", "0", &ProblemState::A5, false},
    {6, "A6", "rate of the exponential term", "0", &ProblemState::A6, false},
    {7, "A7", "coefficient of x^2", "0", &ProblemState::A7, false},
    {8, "A8", "coefficient of x", "0", &ProblemState::A8, false},
    {9, "A9", "constant term", "0", &ProblemState::A9, false},
    {10, "eps", "tolerance of the iteration", "1e-6", nullptr, true},
    {11, "N", "number of grid intervals", "20", &ProblemState::N, false},
    {12, "C", "left end of the interval", "-1", &ProblemState::C, false},
    {13, "D", "right end of the interval", "1", &ProblemState::D, false},
    {14, "n", "degree of the polynomial", "1", &ProblemState::n, true},
}};

// Whether a text can stand in an entry box: a box holds one line.
inline bool FitsEntryBox(std::string_view text)
{
    return text.find_first_of("\r\n") == std::string_view::npos;
}

// The box of Edit k (1..14).
inline const EntryBox& EntryBoxOf(int k)
{
    return kEntryBoxes[k - 1];
}

// The box named A1 … A9, eps, N, C, D or n.
const EntryBox& EntryBoxNamed(std::string_view name);

// Texts typed into some of the boxes (typed[k] for Edit k); a box left unset keeps its preset.
using TypedTexts = std::array<std::optional<std::string>, kEditCount + 1>;

// What a data entry reads: the text each box holds, and whether the user ever changed it.
struct EntryTexts {
    std::array<std::string, kEditCount + 1> text;  // text[k]: Edit k (1..14)
    std::array<bool, kEditCount + 1> modified{};

    // The preset texts, with the typed ones over them.
    static EntryTexts Typed(const TypedTexts& typed = {});
    // As if the user typed `text` over the box named `name`.
    void Type(std::string_view name, std::string text);
    const std::string& Text(std::string_view name) const { return text[EntryBoxNamed(name).number]; }
};

}  // namespace kurvo
