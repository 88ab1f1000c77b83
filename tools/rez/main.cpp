// grixrez: compiles resource sources into a data-fork resource file.
// Usage: grixrez -o OUTPUT.rsrc [-d DEPFILE] SOURCE.r...
#include "tools/rez/RezCompiler.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

// Returns 2 for a wrong command line and 1 when compiling or writing the resource file fails.
int main(int argc, char** argv)
{
    std::string output, depfile;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
            output = argv[++i];
        else if (std::strcmp(argv[i], "-d") == 0 && i + 1 < argc)
            depfile = argv[++i];
        else
            sources.push_back(argv[i]);
    }
    if (output.empty() || sources.empty()) {
        std::fprintf(stderr, "usage: grixrez -o OUTPUT.rsrc [-d DEPFILE] SOURCE.r...\n");
        return 2;
    }
    // One compiler takes all the sources, so their resources land in one file and a type and id
    // used in two sources is refused.
    RezCompiler compiler;
    for (const std::string& source : sources) {
        if (!compiler.CompileFile(source)) {
            std::fprintf(stderr, "%s\n", compiler.Error().c_str());
            return 1;
        }
    }
    std::vector<UInt8> bytes;
    if (ResourceFork::Serialize(compiler.Image(), bytes) != noErr) {
        std::fprintf(stderr, "%s: the resources do not fit a resource file\n", output.c_str());
        return 1;
    }
    // The file is written under another name and renamed when complete, so a failed write leaves
    // an existing output as it was. Being in the same folder, it can be renamed without a copy.
    const std::string temporary = output + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot write\n", temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot write\n", output.c_str());
        return 1;
    }
    if (!depfile.empty()) {
        std::ofstream deps(depfile, std::ios::trunc);
        // A make rule: the output depends on each source and included file, one to a continued
        // line.
        deps << output << ":";
        for (const std::string& path : compiler.Dependencies())
            deps << " \\\n  " << path;
        deps << "\n";
    }
    return 0;
}
