# The XML spreadsheet importer and exporter bundles: format 8.
resource 'FmTy' 128 {
    int16 8
}
