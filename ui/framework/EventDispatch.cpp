#include "EventDispatch.h"

#include "ErrorDisplay.h"
#include "Exception.h"

void CallEvent(const TNotifyEvent& handler, TObject* sender) noexcept
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (const Exception& e) {
        ShowException(e);
    } catch (const std::exception& e) {
        // Not one of ours (a failed allocation, a library error): the player still gets a
        // message rather than a vanished window, and the window stays usable.
        ShowException(Exception(e.what()));
    }
}
