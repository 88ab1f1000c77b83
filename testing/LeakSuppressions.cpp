// fontconfig keeps the configuration it loads on first use until the process
// ends, without a pointer the leak checker can see; it is not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
