#include "toolbox/bundles/CFBundle.h"

#include "toolbox/bundles/CFObject.h"
#include "toolbox/resources/Resources.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

constexpr OSType kUnknownPackageCode = '????';

struct OpaqueCFBundle final : CFObject {
    OpaqueCFBundle(std::string path, std::string name) : mPath(std::move(path)), mName(std::move(name)) {}
    ~OpaqueCFBundle() override
    {
        if (mExecutable)
            dlclose(mExecutable);
    }
    std::string mPath; // the bundle folder, without a trailing slash
    std::string mName; // its name without ".bundle"
    void* mExecutable = nullptr;
};

// The folder's last component, less a ".bundle" suffix.
static std::string BundleBaseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    static const std::string kSuffix = ".bundle";
    if (name.size() > kSuffix.size() && name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
        name.resize(name.size() - kSuffix.size());
    return name;
}

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL)
{
    std::string path = CFURLPath(bundleURL);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return nullptr;
    std::string name = BundleBaseName(path);
    if (name.empty() || name == "." || name == "..")
        return nullptr;
    return new (std::nothrow) OpaqueCFBundle(std::move(path), std::move(name));
}

void CFBundleGetPackageInfo(CFBundleRef bundle, UInt32* packageType, UInt32* packageCreator)
{
    OSType type = kUnknownPackageCode;
    OSType creator = kUnknownPackageCode;
    if (bundle) {
        const std::string path = bundle->mPath + "/Contents/PkgInfo";
        // Non-blocking, so a FIFO planted there cannot stall discovery.
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd >= 0) {
            struct stat info;
            UInt8 bytes[8];
            size_t got = 0;
            if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
                while (got < sizeof bytes) {
                    const ssize_t n = read(fd, bytes + got, sizeof bytes - got);
                    if (n <= 0)
                        break;
                    got += size_t(n);
                }
            }
            close(fd);
            // Two four-character codes, first byte most significant.
            if (got == sizeof bytes) {
                type = MakeFourCharCode(char(bytes[0]), char(bytes[1]), char(bytes[2]), char(bytes[3]));
                creator = MakeFourCharCode(char(bytes[4]), char(bytes[5]), char(bytes[6]), char(bytes[7]));
            }
        }
    }
    if (packageType)
        *packageType = type;
    if (packageCreator)
        *packageCreator = creator;
}

std::string CFBundleExecutablePath(CFBundleRef bundle)
{
    return bundle ? bundle->mPath + "/Contents/Linux/" + bundle->mName + ".so" : std::string();
}

std::string CFBundleResourceFilePath(CFBundleRef bundle)
{
    return bundle ? bundle->mPath + "/Contents/Resources/" + bundle->mName + ".rsrc" : std::string();
}

Boolean CFBundleLoadExecutable(CFBundleRef bundle)
{
    if (!bundle)
        return false;
    if (!bundle->mExecutable) {
        const std::string path = CFBundleExecutablePath(bundle);
        struct stat info;
        // dlopen of a FIFO or device would block or misbehave: plain files only.
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return false;
        bundle->mExecutable = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    return bundle->mExecutable != nullptr;
}

Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle)
{
    return bundle && bundle->mExecutable;
}

void CFBundleUnloadExecutable(CFBundleRef bundle)
{
    if (bundle && bundle->mExecutable) {
        dlclose(bundle->mExecutable);
        bundle->mExecutable = nullptr;
    }
}

void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName)
{
    if (!functionName || !CFBundleLoadExecutable(bundle))
        return nullptr;
    return dlsym(bundle->mExecutable, CFStringUTF8(functionName));
}

CFBundleRefNum CFBundleOpenBundleResourceMap(CFBundleRef bundle)
{
    if (!bundle)
        return -1;
    const std::string path = CFBundleResourceFilePath(bundle);
    FSRef ref;
    Boolean isDirectory = false;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, &isDirectory) != noErr || isDirectory)
        return -1;
    HFSUniStr255 dataFork;
    FSGetDataForkName(&dataFork);
    SInt16 refNum = -1;
    if (FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &refNum) != noErr)
        return -1;
    return refNum;
}

void CFBundleCloseBundleResourceMap(CFBundleRef, CFBundleRefNum refNum)
{
    if (refNum != -1)
        CloseResFile(refNum);
}
