#include "tarvane/model/OutputTexts.h"

namespace {

// The scopes open on this thread: a run's worker threads and the windows' thread keep their own.
thread_local int t_scopes = 0;

} // namespace

ScopedOutputTexts::ScopedOutputTexts()
{
    ++t_scopes;
}

ScopedOutputTexts::~ScopedOutputTexts()
{
    --t_scopes;
}

bool PreparingOutputTexts()
{
    return t_scopes > 0;
}
