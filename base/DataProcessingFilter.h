#pragma once

#include "base/Debug.h"
#include "base/Listener.h"
#include "base/LogMessage.h"
#include "base/Observable.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::base {

// One stage of a pipeline: listens for an In, runs its processor P (a callable from In to Out) on
// it and passes the result to its own listeners. Threading: the processor runs on the delivering
// thread outside any lock; the listeners run under the observable lock of this filter.
template <class In, class P, class Out>
class DataProcessingFilter : public Listener<In>, public Observable<Listener<Out>> {
public:
    explicit DataProcessingFilter(const P& processor) : processor_(processor) {}

    void updated(In value) override {
        logAtTopLevel("DataProcessingFilter processing and notifying input", "Entry");
        Out output = processor_(value);
        this->notify(&Listener<Out>::updated, output);
        logAtTopLevel("DataProcessingFilter finished processing and notifying input", "Exit");
    }

private:
    static void logAtTopLevel(const char* text, const char* typeName) {
        if (Debug::getLevel() > 5) {
            SimpleLog::writeAlways(
                LogMessage(text, 299, "DataProcessingFilter::updated", 81, typeName));
        }
    }

    P processor_;
};

}  // namespace zanthmerlow::base
