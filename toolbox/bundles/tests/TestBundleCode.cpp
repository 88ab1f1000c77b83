// The executable of the bundles the tests assemble.
extern "C" __attribute__((visibility("default"))) int BundleAnswer()
{
    return 42;
}
