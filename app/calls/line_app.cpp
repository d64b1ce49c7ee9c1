#include "app/calls/line_app.h"

#include <algorithm>

namespace {

constexpr size_t longest_text = 255;

Call get_call_info(const platform::CallInfo& info)
{
    const bool is_outgoing = info.origin == platform::CallOrigin::Outbound;
    return {info.name.substr(0, longest_text), info.number.substr(0, longest_text),
            is_outgoing ? CallDirection::Outgoing : CallDirection::Incoming};
}

} // namespace

CLineApp::CLineApp(Callback on_start, Callback on_stop)
    : on_start_(std::move(on_start))
    , on_stop_(std::move(on_stop))
{
    if (std::ranges::count(platform::lineGetDevNames(), u"Cellular Line") > 0)
        line_.emplace(std::bind_front(&CLineApp::line_callback, this));
}

std::optional<Call> CLineApp::get_current_call() const
{
    const auto info = line_ ? line_->connected_call() : std::nullopt;
    return info ? std::optional(get_call_info(*info)) : std::nullopt;
}

void CLineApp::line_callback(platform::CallState state, const platform::CallInfo& info) const
{
    const Callback& callback = state == platform::CallState::Connected ? on_start_ : on_stop_;
    callback(get_call_info(info));
}

std::optional<Call> get_current_call()
{
    const auto ignore = [](const Call&) {};
    return CLineApp(ignore, ignore).get_current_call();
}
