#pragma once
// The application's default error display: what the framework shows when a click handler, or
// the start-up, ends with an Exception.

#include "Exception.h"

#include <QString>

#include <functional>

// The application title: the caption of every error message box.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// The text shown for an exception: its message, with "." appended when the message's last
// character sorts after "." by character code (so "…できません" becomes "…できません.").
QString ExceptionDisplayText(const Exception& error);

// Shows the exception in a modal message box captioned with the application title, with an
// error icon and one OK button, and returns once it is dismissed. With a display hook set, the
// hook receives caption and text instead and no box is shown.
void ShowException(const Exception& error);

// Tests set a hook to see what ShowException would show without a modal box blocking them;
// an empty function restores the real message box.
using ErrorDisplayHook = std::function<void(const QString& caption, const QString& text)>;
void SetErrorDisplayHook(ErrorDisplayHook hook);
