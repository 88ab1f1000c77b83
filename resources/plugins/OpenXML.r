# The Open XML (xlsx) importer bundle: format 3.
resource 'FmTy' 128 {
    int16 3
}
