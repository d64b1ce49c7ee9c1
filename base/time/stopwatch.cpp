/*
 * Measures from one stopwatch, which starts when this file's static objects are made.
 */
#include "base/time/stopwatch.h"

namespace liba {
namespace {

const Stopwatch since_start;

} // namespace

double seconds_since_start()
{
    return since_start.elapsed();
}

long long tick_count()
{
    return static_cast<long long>(seconds_since_start() * 1000);
}

} // namespace liba
