// The tables of the fit's choices (the bases, the methods): one entry per value of an enum, in its
// order, each named on the command line, in the report and in lesson files by its word `option`.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kurvo {

// Entry i is that of the enum's value i, so that a value finds its entry by its place.
template <class Entry, size_t N, class Key>
constexpr bool InTheOrderOfTheEnum(const Entry (&entries)[N], Key Entry::*key)
{
    for (size_t i = 0; i < N; ++i)
        if (static_cast<size_t>(entries[i].*key) != i)
            return false;
    return true;
}

// The value whose entry has the word, none when no entry has it.
template <class Entry, size_t N, class Key>
std::optional<Key> ChoiceOfWord(const Entry (&entries)[N], Key Entry::*key, std::string_view word)
{
    for (const Entry& entry : entries)
        if (word == entry.option)
            return entry.*key;
    return std::nullopt;
}

}  // namespace kurvo
