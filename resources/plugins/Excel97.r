# The Excel 97-2003 importer bundle: format 2.
resource 'FmTy' 128 {
    int16 2
}
