# The RTF exporter bundle: format 7. Its short version string ends the
# document comment of every file it writes.
resource 'FmTy' 128 {
    int16 7
}
resource 'vers' 1 {
    int8 0 int8 0x10 int8 0x80 int8 0 int16 0
    pstring "0.1"
    pstring "0.1, Grix RTF exporter"
}
