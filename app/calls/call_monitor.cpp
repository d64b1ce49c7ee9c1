#include "app/calls/call_monitor.h"

#include "base/diagnostics/log.h"

#include <utility>

CallMonitor::CallMonitor(Listener& listener)
    : listener_(listener)
    , line_app_(std::bind_front(&CallMonitor::PCallStart, this),
                std::bind_front(&CallMonitor::PCallStop, this))
{
    liba::log() << "CallMonitorImpl::CallMonitorImpl()\n";
    await_event();
}

CallMonitor::~CallMonitor()
{
    liba::log() << "CallMonitorImpl::~CallMonitorImpl() 1\n";
    cancel();
    liba::log() << "CallMonitorImpl::~CallMonitorImpl() 2\n";
}

void CallMonitor::PCallStart(const Call& call)
{
    liba::log() << "CallMonitorImpl::PCallStart()\n";
    store({&Listener::on_call_start, call});
}

void CallMonitor::PCallStop(const Call& call)
{
    liba::log() << "CallMonitorImpl::PCallStop()\n";
    store({&Listener::on_call_stop, call});
}

void CallMonitor::store(Event event)
{
    const liba::Lock lock(mutex_);
    pending_ = std::move(event);
    complete_once();
}

void CallMonitor::RunL()
{
    liba::log() << "CallMonitorImpl::RunL()\n";
    const auto event = [this] {
        const liba::Lock lock(mutex_);
        return std::exchange(pending_, std::nullopt);
    }();
    if (event)
        (listener_.*event->handler)(event->call);
    await_event();
}

void CallMonitor::DoCancel()
{
    liba::log() << "CallMonitorImpl::DoCancel()\n";
    complete_once();
}

void CallMonitor::await_event()
{
    const liba::Lock lock(mutex_);
    set_active();
    is_awaiting_ = true;
    if (pending_)
        complete_once();
}

void CallMonitor::complete_once()
{
    const liba::Lock lock(mutex_);
    if (std::exchange(is_awaiting_, false))
        notify();
}
