# The Excel 5/95 importer bundle: format 1.
resource 'FmTy' 128 {
    int16 1
}
