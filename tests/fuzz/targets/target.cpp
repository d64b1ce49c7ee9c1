/*
 * Turns a broken promise, or a tool that fails to make a seed, into an abort that the fuzzer
 * reports like a crash.
 */
#include "targets/target.h"

#include "support/process.h"

#include <cstdlib>
#include <iostream>

namespace fuzz {

void require(bool kept, std::string_view promise)
{
    if (kept)
        return;
    std::cerr << "Not so: " << promise << '\n';
    std::abort();
}

void run_tool(const std::vector<std::string>& command)
{
    const test::Outcome outcome = test::run(command);
    require(outcome.status == 0, command.front() + " succeeds\n" + outcome.output);
}

} // namespace fuzz
