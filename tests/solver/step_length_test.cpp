// The parabolic step and the Fletcher–Reeves coefficient on the worked example, the degenerate
// parabola (a direction that moves nothing) with the step 0, and zero gradients in the
// coefficient.
#include <gtest/gtest.h>

#include <optional>

#include "solver/fit_support.h"
#include "solver/step_length.h"

namespace kurvo::testing {
namespace {

class StepLengthTest : public ::testing::Test {
protected:
    // f = x on 0, 0.5, 1; n = 1.
    void SetUp() override
    {
        const ProblemState problem = ProblemOf({{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 1e-6L});
        objective.emplace(ProblemPoints(problem), problem.n);
    }

    LineSearch Search(const vect& X, const vect& Dir)
    {
        objective->Evaluate(X, atX);
        return StepLength(*objective, X, atX, Dir);
    }
    long double Step(const vect& X, const vect& Dir) { return Search(X, Dir).alpha; }

    std::optional<LeastSquares> objective;  // of the problem set up
    Evaluation atX;
};

// The three errors the parabola goes through are those at X − Dir, X and X + Dir.
TEST_F(StepLengthTest, VertexOfTheParabola)
{
    vect X = MakeVect({0, 0}), Dir = MakeVect({3, 2.5L});
    EXPECT_EQ(objective->SquaredError(MakeVect({-3, -2.5L})), 73.8125L);
    EXPECT_EQ(objective->SquaredError(X), 1.25L);
    EXPECT_EQ(objective->SquaredError(Dir), 43.3125L);
    const LineSearch search = Search(X, Dir);
    EXPECT_EQ(search.Eminus, 73.8125L);
    EXPECT_EQ(search.E0, 1.25L);
    EXPECT_EQ(search.Eplus, 43.3125L);
    EXPECT_EQ(search.alpha, 30.5L / 229.25L);
    EXPECT_NEAR(search.alpha, 0.133043L, 5e-7L);
}

TEST_F(StepLengthTest, ConjugateCoefficient)
{
    vect b = MakeVect({0, 0});
    long double alpha = Step(b, MakeVect({3, 2.5L}));
    vect a = MakeVect({alpha * 3, alpha * 2.5L});
    Evaluation atA, atB;
    objective->Evaluate(a, atA);
    objective->Evaluate(b, atB);
    long double normA = VectNorm(atA.Gradient());
    EXPECT_NEAR(normA * normA, 0.376059L, 5e-7L);
    EXPECT_NEAR(VectNorm(atB.Gradient()) * VectNorm(atB.Gradient()), 15.25L, 1e-17L);
    EXPECT_NEAR(ConjCoef(atA, atB), 0.0246596L, 5e-8L);
}

// Directions that move no coefficient after rounding: the three errors are equal.
TEST_F(StepLengthTest, DegenerateParabolaStepsZero)
{
    vect X = MakeVect({0.5L, 1});
    for (long double d : {0.0L, -0.0L, 1e-3000L, -1e-30L}) {
        EXPECT_EQ(Step(X, MakeVect({d, d})), 0) << d;
        EXPECT_EQ(Step(X, MakeVect({0, d})), 0) << d;
    }
}

TEST_F(StepLengthTest, ZeroGradientCountsAsOne)
{
    const ProblemState problem = ProblemOf({{0, 0, 0, 0, 0, 0, 0, 0, 1}, 0, 2, 2, 1, 0});  // f ≡ 1 on 0, 1, 2
    LeastSquares flat(ProblemPoints(problem), problem.n);
    Evaluation atOptimum, atZero;
    flat.Evaluate(MakeVect({1, 0}), atOptimum);  // ∇E = 0
    flat.Evaluate(MakeVect({0, 0}), atZero);     // ∇E = (−6, −6)
    EXPECT_NEAR(ConjCoef(atZero, atOptimum), 72, 1e-16L);  // √72 squared
    EXPECT_EQ(ConjCoef(atOptimum, atOptimum), 1);
    EXPECT_NEAR(ConjCoef(atOptimum, atZero), 1.0L / 72, 1e-19L);
}

}  // namespace
}  // namespace kurvo::testing
