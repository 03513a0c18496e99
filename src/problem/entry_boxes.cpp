/*
 * Finds entry boxes by name and builds the texts a data entry reads, in arrays indexed by box
 * number, so element 0 stays empty.
 */
#include "problem/entry_boxes.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kurvo {

const EntryBox& EntryBoxNamed(std::string_view name)
{
    const auto* box = std::find_if(kEntryBoxes.begin(), kEntryBoxes.end(),
                                   [name](const EntryBox& b) { return name == b.name; });
    if (box == kEntryBoxes.end())
        throw std::invalid_argument("no entry box named " + std::string(name));
    return *box;
}

EntryTexts EntryTexts::Typed(const TypedTexts& typed)
{
    EntryTexts texts;
    for (const EntryBox& box : kEntryBoxes) {
        texts.text[box.number] = typed[box.number].value_or(box.preset);
        // Typing the preset itself, such as "0" for A1, still counts as modified.
        texts.modified[box.number] = typed[box.number].has_value();
    }
    return texts;
}

void EntryTexts::Type(std::string_view name, std::string typed)
{
    // An unknown name throws here, before either array changes.
    const int k = EntryBoxNamed(name).number;
    text[k] = std::move(typed);
    modified[k] = true;
}

}  // namespace kurvo
