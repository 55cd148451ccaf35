#pragma once
// Event handlers and the one place that calls them. Qt must never see an exception leave an event
// handler, so every click goes through CallEvent, which shows what a handler throws and goes on.

#include <QObject>
#include <functional>

using TObject = QObject;
// A handler takes the control that raised the event and returns nothing.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Runs the handler, if any. A member of the Exception family goes to the default error display
// and the program goes on from the state the handler reached; so does any other std::exception,
// shown with its what() text. Anything else ends the program (std::terminate).
void CallEvent(const TNotifyEvent& handler, TObject* sender) noexcept;
