#pragma once
#include "core/ErrorBD.h"

// Runs f and passes over an engine error it raises, on purpose: each place where a database
// error is deliberately ignored calls this, so that it reads (and can be found) as one line.
// Returns true when f ran clean, false when it stopped at an error.
template <class F> bool SinErrorBD(F&& f)
{
    try {
        f();
        return true;
    } catch (const ErrorBD&) {
        return false;
    }
}

// Same for any failure at all (engine, file, value or reading errors), where every one of
// them is passed over.
template <class F> bool SinError(F&& f)
{
    try {
        f();
        return true;
    } catch (...) {
        return false;
    }
}
