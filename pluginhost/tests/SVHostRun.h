// A run of the host for in-process fake hosts that serve the callbacks
// themselves: from construction to destruction a document is the current
// run's, as the application's document is while a plug-in imports into it,
// so the run's picture budget is the host's own, of a size the test
// chooses. A fake host that passes picture requests to the host's service
// entry (TCallBack::CallBack) gets real pictures within it.
#pragma once

#include <cstddef>
#include <memory>

class SVRunDocument;

class SVHostRun {
public:
    explicit SVHostRun(size_t inPictureBudget);
    ~SVHostRun();
    SVHostRun(const SVHostRun&) = delete;
    SVHostRun& operator=(const SVHostRun&) = delete;

private:
    std::unique_ptr<SVRunDocument> mDocument;
};
