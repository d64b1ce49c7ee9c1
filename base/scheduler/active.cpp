/*
 * Forwards each step of a request to the application's scheduler, which alone changes the active
 * flag.
 */
#include "base/scheduler/active.h"

#include "base/application.h"
#include "base/diagnostics/fatal_error.h"

CActive::~CActive()
{
    if (active_)
        liba::fatal_error(u"CActive::~CActive()", u"Active object is already active");
}

void CActive::set_active()
{
    scheduler().set_active(this);
}

bool CActive::notify()
{
    return scheduler().notify(this);
}

void CActive::cancel()
{
    // An idle object has no completion for the scheduler to wait for.
    if (active_)
        scheduler().cancel(this);
}

CActiveScheduler& CActive::scheduler()
{
    return os::Application::get_instance()->get_scheduler();
}
