#include "solver/method.h"

#include "runtime/choice_table.h"
#include "runtime/text.h"
#include "solver/step_length.h"

namespace kurvo {

namespace {

constexpr MethodEntry kMethods[] = {
    {Method::FletcherReeves, "FR", "fletcher-reeves", KURVO_TEXT("kurvo", "Флетчер — Ривс"),  //
     ConjCoef, StepLength},
};

static_assert(InTheOrderOfTheEnum(kMethods, &MethodEntry::method),
              "MethodOf finds an entry by its place in the table");

}  // namespace

std::span<const MethodEntry> Methods()
{
    return kMethods;
}

const MethodEntry& MethodOf(Method method)
{
    return kMethods[static_cast<int>(method)];
}

std::optional<Method> MethodFromOption(std::string_view option)
{
    return ChoiceOfWord(kMethods, &MethodEntry::method, option);
}

}  // namespace kurvo
