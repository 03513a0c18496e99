// The MPFR precision of every value made on this thread while a WorkingPrecision lives. MPFR
// keeps the default per thread, so a worker thread and the caller's thread do not meet.
#pragma once

#include <mpreal.h>  // before anything else that includes mpfr.h

namespace kurvo {

class WorkingPrecision {
public:
    explicit WorkingPrecision(mpfr_prec_t bits) : saved_(mpfr_get_default_prec()) { mpfr_set_default_prec(bits); }
    ~WorkingPrecision() { mpfr_set_default_prec(saved_); }
    WorkingPrecision(const WorkingPrecision&) = delete;
    WorkingPrecision& operator=(const WorkingPrecision&) = delete;

private:
    mpfr_prec_t saved_;
};

}  // namespace kurvo
