/*
 * Keeps the methods as rows of one constant table, found by enum value or by option word. A row
 * carries its rules as function pointers, so the iteration runs them without knowing the method;
 * the two rows share StepLength and differ in β alone.
 */
#include "solver/method.h"

#include "runtime/choice_table.h"
#include "runtime/text.h"
#include "solver/step_length.h"

namespace kurvo {

namespace {

// β = 0: every direction is the steepest descent −∇E(P) itself.
long double NoConjugation(const Evaluation&, const Evaluation&)
{
    return 0;
}

constexpr MethodEntry kMethods[] = {
    {Method::FletcherReeves, "FR", "fletcher-reeves", KURVO_TEXT("kurvo", "Флетчер — Ривс"),  //
     ConjCoef, StepLength},
    {Method::SteepestDescent, "SD", "steepest-descent", KURVO_TEXT("kurvo", "Наискорейший спуск"),  //
     NoConjugation, StepLength},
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
    // The enum value is the index, unchecked: SteepestDescent is 1 and gives the second row.
    return kMethods[static_cast<int>(method)];
}

std::optional<Method> MethodFromOption(std::string_view option)
{
    return ChoiceOfWord(kMethods, &MethodEntry::method, option);
}

}  // namespace kurvo
