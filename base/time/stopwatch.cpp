#include "base/time/stopwatch.h"

namespace liba {
namespace {

const Stopwatch since_start;

} // namespace

double seconds_since_start()
{
    return since_start.elapsed();
}

} // namespace liba
