# The slow test exporter writes format 4, the clipboard's.
resource 'FmTy' 128 {
    int16 4
}
