// The resource compiler: readable resource sources (see resources/README.md)
// into the records of a resource file.
#pragma once

#include "toolbox/resources/ResourceFork.h"

#include <string>
#include <vector>

class RezCompiler {
public:
    /// Compiles one source text; fileName is used in messages and to find included files
    /// (relative to the source's folder). False with Error() set on the first fault.
    bool Compile(const std::string& text, const std::string& fileName);
    /// Compiles a source file.
    bool CompileFile(const std::string& path);

    const ResourceForkImage& Image() const { return mImage; }
    const std::string& Error() const { return mError; }
    /// Every file read so far (sources and included data), for build dependencies.
    const std::vector<std::string>& Dependencies() const { return mDependencies; }

private:
    ResourceForkImage mImage;
    std::string mError;
    std::vector<std::string> mDependencies;
};
