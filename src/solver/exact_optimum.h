// The least-squares optimum without rounding: the polynomial of degree n with the least sum of
// squared deviations over a set of points, each point taken exactly as it is given (an extended
// value, or a decimal text as written).
//
// The points are scaled to integers, the normal equations VᵀV·d = Vᵀy are summed and solved in
// integer arithmetic (fraction-free elimination), and every result is an exact rational until it
// is rounded once for display. The rank of VᵀV is the number of distinct abscissae (at most n + 1),
// decided exactly; with fewer distinct abscissae than coefficients the optimum is the shortest of
// the optimal coefficient vectors. κ₂(VᵀV) comes from eigenvalues in a precision raised until the
// smallest is certain.
#pragma once

#include <gmpxx.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "problem/points_file.h"

namespace kurvo {

// A real number exactly: significand · 2^twos · 5^fives. Every extended value is one, and so is
// every decimal text.
struct ExactNumber {
    mpz_class significand;
    long twos = 0, fives = 0;
};
void SetExact(ExactNumber& to, long double v);
void SetExact(ExactNumber& to, const DecimalNumber& v);

class BinaryPoints;

// The points the optimum is taken over: x_k and y_k for k = 0..Count() − 1, exactly.
class ExactPoints {
public:
    virtual ~ExactPoints() = default;
    virtual int64_t Count() const = 0;
    virtual void Point(int64_t k, ExactNumber& x, ExactNumber& y) const = 0;
    // The same points as extended values, when every one is: null for decimal texts.
    virtual const BinaryPoints* AsBinary() const { return nullptr; }
};

// Points that are extended values. Their sums are taken from the 64-bit significands, those of
// the points with the same signs and binary exponents together, and not from the integers that a
// common scale makes of them, which are as wide as the range of the exponents.
class BinaryPoints : public ExactPoints {
public:
    virtual void Values(int64_t k, long double& x, long double& y) const = 0;
    void Point(int64_t k, ExactNumber& x, ExactNumber& y) const final;
    const BinaryPoints* AsBinary() const final { return this; }
};

// Extended values, exactly.
class ExtendedPoints : public BinaryPoints {
public:
    ExtendedPoints(const std::vector<long double>& x, const std::vector<long double>& y) : x_(x), y_(y) {}
    int64_t Count() const override { return static_cast<int64_t>(x_.size()); }
    void Values(int64_t k, long double& x, long double& y) const override
    {
        x = x_[k];
        y = y_[k];
    }

private:
    const std::vector<long double>& x_;
    const std::vector<long double>& y_;
};

// Decimal texts as written.
class DecimalPoints : public ExactPoints {
public:
    DecimalPoints(const std::vector<DecimalNumber>& x, const std::vector<DecimalNumber>& y) : x_(x), y_(y) {}
    int64_t Count() const override { return static_cast<int64_t>(x_.size()); }
    void Point(int64_t k, ExactNumber& x, ExactNumber& y) const override;

private:
    const std::vector<DecimalNumber>& x_;
    const std::vector<DecimalNumber>& y_;
};

struct OptimumCancelled {};

// What the summing looks at as it goes: a set cancel flag, polled every few thousand points, ends
// it with OptimumCancelled; while the giveWay flag is set, it yields its processor every few
// hundred points, so that the threads of a fit that runs beside it, which wait for one another,
// never wait for it for a whole time slice.
struct OptimumControl {
    OptimumControl(const std::atomic<bool>* cancel = nullptr, const std::atomic<bool>* giveWay = nullptr)
        : cancel(cancel), giveWay(giveWay)
    {
    }
    const std::atomic<bool>* cancel;
    const std::atomic<bool>* giveWay;
};

// The normal equations G·c = b of degree n over a set of points, exactly: G(i, j) = Σ x^(i+j),
// b_j = Σ y·x^j and F = Σ y², each an exact rational. E(c) = F − 2·cᵀb + cᵀG·c is a quadratic form
// in them, exact for any exact coefficients.
class ExactNormalEquations {
public:
    // Sums the normal equations of degree n ≥ 0.
    ExactNormalEquations(const ExactPoints& points, int32_t n, OptimumControl control = {});

    // E(c) = Σ (y_k − p(x_k))² of the exact coefficients c[0..n] of powers of x.
    mpq_class SquaredError(const std::vector<mpq_class>& c) const;
    // The α that minimises E(X + α·Dir), X[0..n] and Dir[0..n] exact coefficients:
    // α* = Dirᵀ(b − G·X) / DirᵀG·Dir; 0 where E does not change along Dir (DirᵀG·Dir = 0).
    mpq_class LineMinimum(const std::vector<mpq_class>& X, const std::vector<mpq_class>& Dir) const;

    int32_t Degree() const { return n_; }
    const std::vector<mpq_class>& PowerSums() const { return gram_; }  // Σ x^p, p = 0..2n
    const std::vector<mpq_class>& ValueSums() const { return rhs_; }   // Σ y·x^j, j = 0..n
    const mpq_class& SquareSum() const { return sumSquares_; }         // Σ y²

protected:
    // uᵀG·v for coefficient vectors of n + 1 entries.
    mpq_class Form(const std::vector<mpq_class>& u, const std::vector<mpq_class>& v) const;

    int32_t n_;
    // The points scaled to integers: X = x·xScale, Y = y·yScale, xScale and yScale powers of 2 and 5.
    mpq_class xScale_, yScale_;
    std::vector<mpz_class> powerSums_;  // Σ X^p, p = 0..2n
    std::vector<mpz_class> moments_;    // Σ Y·X^j, j = 0..n
    mpz_class squares_;                 // Σ Y²
    // The distinct abscissae while there are at most n of them, with the count and Σ Y of each.
    struct Node {
        mpz_class X, sumY;
        long count;
    };
    std::vector<Node> nodes_;
    // The normal equations in the coefficients of p: G(i, j) = gram_[i + j], b = rhs_, F = Σ y².
    std::vector<mpq_class> gram_, rhs_;
    mpq_class sumSquares_;

private:
    struct Scales;
    void Sum(const ExactPoints& points, const OptimumControl& control);
    void SumScaled(const ExactPoints& points, const Scales& scales, const OptimumControl& control);
    void SumBinary(const BinaryPoints& points, const Scales& scales, const OptimumControl& control);
    void AddNode(const mpz_class& X, const mpz_class& Y);
};

class ExactOptimum : public ExactNormalEquations {
public:
    // Sums and solves the normal equations of degree n ≥ 0.
    ExactOptimum(const ExactPoints& points, int32_t n, OptimumControl control = {});

    int32_t Rank() const { return rank_; }                             // of VᵀV
    const std::vector<mpq_class>& Coefficients() const { return c_; }  // c*[0..n]
    const mpq_class& OptimalError() const { return optimalError_; }    // E* = E(c*)
    // κ₂(VᵀV), right to the last bit of an extended value but for rare ties; +∞ when singular.
    long double ConditionNumber() const { return kappa_; }

private:
    void SolveFullRank();
    void SolveShortest();
    void MeasureCondition();

    int32_t rank_ = 0;
    std::vector<mpq_class> c_;
    mpq_class optimalError_;
    long double kappa_ = 0;
};

// The rational rounded once to the nearest extended value, ties to even.
long double RoundedToExtended(const mpq_class& q);

}  // namespace kurvo
